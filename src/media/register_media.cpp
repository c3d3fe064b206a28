#include "media/register_media.h"

#include "core/run/dispatch.h"
#include "core/state/mci_results.h"
#include "core/writers/writer_table.h"
#include "media/mci/mci_errors.h"
#include "media/media_system.h"
#include "media/sound/media_props.h"
#include "media/sound/sound_cmd.h"
#include "media/sound/tone.h"
#include "media/video/register_video.h"
#include "model/script/command_numbers.h"
#include "services/media_service.h"

namespace qz {
namespace {

constexpr char kSoundAliasBase[] = "qzsound";
constexpr char kVideoAliasBase[] = "qzvideo";

std::string ReadMediaCategory(CategoryQuery& query) {
  return SubstMediaProps(query.property, query.args, query.index, MediaSys().MasterMixer());
}

SysVarWriter MediaWriter(const char* aliasBase) {
  return [aliasBase](const SysVarName& name, std::string& value, std::string&) {
    SetMediaProps(name.property, name.arguments, value, aliasBase + name.index,
                  MediaSys().MasterMixer());
  };
}

// MULTIMEDIA = <command string>: sent without a notification window; the answer
// and the text of the result (success has one too) are kept for reading back.
void WriteMultimedia(const SysVarName&, std::string& value, std::string&) {
  std::string answer;
  const int32_t code = MciSendQuiet(value, answer);
  Mci().gMciResult = answer;
  Mci().gMciError = mcierr::ErrorText(code);
}

}  // namespace

void RegisterMedia() {
  Dispatch().commands[kSoundCommand] = SoundCmd;
  Dispatch().categories["SOUND"] = ReadMediaCategory;
  RegisterCategoryWriter("SOUND", MediaWriter(kSoundAliasBase));
  RegisterCategoryWriter("VIDEO", MediaWriter(kVideoAliasBase));
  RegisterKeywordWriter("MULTIMEDIA", WriteMultimedia);
  RegisterKeywordWriter("TONSPIELEN", WritePlayTone);
  Media().StopAllMedia = StopAllMedia;
  Media().PrepareMidi = [] { MediaSys().Midi().Prepare(); };
  RegisterVideo();
}

}  // namespace qz
