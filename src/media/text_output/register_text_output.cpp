#include "media/text_output/register_text_output.h"

#include "core/run/dispatch.h"
#include "media/text_output/choose_font_cmd.h"
#include "media/text_output/text_output_cmd.h"
#include "model/script/command_numbers.h"

namespace qz {

void RegisterTextOutput() {
  Dispatch().commands[kTextOutputCommand] = TextOutputCmd;
  Dispatch().commands[kPrintCommand] = PrintCmd;
  Dispatch().commands[kChooseFontCommand] = ChooseFontCmd;
}

}  // namespace qz
