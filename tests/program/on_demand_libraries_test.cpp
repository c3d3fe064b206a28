// The libraries that only some scripts use stay out of the program's start: the
// program does not name them as needed libraries, and each opens on demand with
// every function its users call (a misspelt name would leave it unusable). The
// Qt modules of media, camera and JavaScript come with the program's own
// modules, each of which makes its object for its own interface version only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "extensions/dll_calls/ffi_library.h"
#include "extensions/script_languages/javascript_module.h"
#include "media/capture/camera_module.h"
#include "media/mci/canberra_library.h"
#include "media/mci/media_player_module.h"
#include "media/midi/fluidsynth_library.h"
#include "media/sound/alsa_library.h"
#include "pictures/printing/cups_library.h"
#include "platform/libraries/program_module.h"
#include "support/elf_dynamic.h"
#include "system/copy/mspack_library.h"

// Last, and named here so the build compiles this test alone: Xlib's macros
// (Bool, Status, None) would break the headers of a later source in a batch.
// clang-format off
#include <X11/Xlib.h>
#include "display/x11/x11_extension_libraries.h"
// clang-format on

namespace qz {
namespace {

TEST(OnDemandLibraries, TheProgramDoesNotNeedThemAtStart) {
  const std::vector<std::string> needed = test::ReadElfDynamic(QUAZOR_BINARY).needed;
  ASSERT_FALSE(needed.empty()) << "no dynamic section read from " << QUAZOR_BINARY;
  bool namesQtCore = false;
  for (const std::string& library : needed) {
    namesQtCore = namesQtCore || library.starts_with("libQt6Core.so");
    for (const char* onDemand :
         {"libfluidsynth", "libcups", "libcanberra", "libmspack", "libffi", "libnettle",
          "libQt6Multimedia", "libQt6Qml", "libpulse", "libsndfile", "libasound", "libXtst",
          "libXi.", "libXss", "libXfixes", "libXrandr", "libXRes",
          // Qt's GUI and what comes with it: the display's module brings them.
          "libQt6Gui", "libQt6Widgets", "libQt6DBus", "libQt6Network", "libQt6PrintSupport",
          "libX11.", "libfontconfig"}) {
      EXPECT_FALSE(library.starts_with(onDemand)) << library;
    }
  }
  EXPECT_TRUE(namesQtCore);
}

TEST(OnDemandLibraries, EachOpensWithAllItsFunctions) {
  const std::pair<const char*, bool> opened[] = {
      {"fluidsynth", FluidSynth() != nullptr},
      {"cups", Cups() != nullptr},
      {"canberra", Canberra() != nullptr},
      {"mspack", MsPack() != nullptr},
      {"ffi", Ffi() != nullptr},
      {"asound", Alsa() != nullptr},
      {"Xtst", XTest() != nullptr},
      {"Xi", XInput() != nullptr},
      {"Xss", XScreenSaver() != nullptr},
      {"Xfixes", XFixes() != nullptr},
      {"Xrandr", XRandr() != nullptr},
      {"XRes", XRes() != nullptr},
  };
  for (const auto& [library, usable] : opened) EXPECT_TRUE(usable) << library;
}

// A bridge whose members are never called: the engine is only made here.
class IdleBridgeHost final : public ScriptBridgeHost {
 public:
  QString Version() override { return {}; }
  BridgeAnswer Var(const QString&) override { return {}; }
  BridgeAnswer SetVar(const QString&, const QString&) override { return {}; }
  BridgeAnswer Aufruf(const QString&) override { return {}; }
  BridgeAnswer GeheZu(const QString&) override { return {}; }
  BridgeAnswer RaiseError(const QString&, const QString&, bool, bool) override { return {}; }
};

void IgnoreLine(const std::string&) {}
QWidget* NoWidget(int64_t) { return nullptr; }
std::optional<WaveFormat> NoWave(std::string_view) { return std::nullopt; }

TEST(OnDemandLibraries, EachModuleMakesItsObjectForItsVersionOnly) {
  ProgramModule camera(kCameraModuleFile, kCameraFactory);
  MakeCameraFunction* makeCamera = camera.Get<MakeCameraFunction>();
  ASSERT_NE(makeCamera, nullptr) << camera.Problem();
  EXPECT_NE(std::unique_ptr<CaptureBackend>(makeCamera(kCameraModuleVersion)), nullptr);
  EXPECT_EQ(std::unique_ptr<CaptureBackend>(makeCamera(kCameraModuleVersion + 1)), nullptr);

  ProgramModule player(kMediaPlayerModuleFile, kMediaPlayerFactory);
  MakeMediaPlayerFunction* makePlayer = player.Get<MakeMediaPlayerFunction>();
  ASSERT_NE(makePlayer, nullptr) << player.Problem();
  const MediaPlayerServices services{IgnoreLine, NoWidget, NoWave};
  EXPECT_NE(std::unique_ptr<MediaPlayback>(makePlayer(kMediaPlayerModuleVersion, &services)),
            nullptr);
  EXPECT_EQ(std::unique_ptr<MediaPlayback>(makePlayer(kMediaPlayerModuleVersion + 1, &services)),
            nullptr);

  ProgramModule javaScript(kJavaScriptModuleFile, kJavaScriptFactory);
  MakeJavaScriptEngineFunction* makeEngine = javaScript.Get<MakeJavaScriptEngineFunction>();
  ASSERT_NE(makeEngine, nullptr) << javaScript.Problem();
  IdleBridgeHost host;
  EXPECT_NE(std::unique_ptr<JavaScriptEngine>(makeEngine(kJavaScriptModuleVersion, &host)),
            nullptr);
  EXPECT_EQ(std::unique_ptr<JavaScriptEngine>(makeEngine(kJavaScriptModuleVersion + 1, &host)),
            nullptr);
}

}  // namespace
}  // namespace qz
