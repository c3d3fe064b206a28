// The FEHLER reader of the last-error record. It answers until the system-variable
// categories register their fuller reader under the same name, which asks it for
// these keys.
#include <QDateTime>

#include "core/errors/last_error.h"
#include "core/expressions/date_text.h"
#include "core/formats/value_format.h"
#include "core/substitution/inline_categories.h"
#include "model/text/splitters.h"

namespace qz {

std::string SubstLastErrorProps(CategoryQuery& query) {
  std::string property = query.property;
  TakeParenArg(property);
  const LastErrorRecord& error = LastError();
  if (property == "NUMMER") return std::to_string(error.Number);
  if (property == "FEHLERTEXT") return error.Description;
  if (property == "ZEILE") return std::to_string(error.Line);
  if (property == "BESCHREIBUNG") return error.Text;
  if (property == "ZEIT") return FormatNumberWith(SerialDateTime(error.Time), "ttttt").value_or("");
  if (property == "BEFEHL") return std::to_string(error.Command);
  if (property == "BEHANDELN") return std::to_string(error.Answer);
  return query.preset;
}

}  // namespace qz
