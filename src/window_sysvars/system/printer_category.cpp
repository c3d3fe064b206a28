#include "window_sysvars/system/printer_category.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <vector>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "media/text_output/text_block.h"
#include "model/script/script_state.h"
#include "pictures/printing/cups_queue.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_choice.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/view/property_names.h"

namespace qz {
namespace {

constexpr size_t kComparedNameLength = 31;
constexpr size_t kLongestEscape = 65535;
constexpr double kFullColours = 16777216;
constexpr double kFewColours = 16;
// The handle scripts see for the printer's device: one of our own, no pointer.
constexpr int kPrinterHandle = 1;

// Settings the print system keeps no place for; scripts read back what they set.
struct PrinterExtras {
  int bin = 15;
  int zoom = 100;
};

PrinterExtras& Extras() { return CurrentState<PrinterExtras>(); }

std::string Num(double value) { return FormatNumber(value); }

// The printer the selection names for the keys that read one printer's settings:
// the current printer when it is the one, else a printer object of its own.
struct ChosenPrinter {
  QPrinter* printer = nullptr;
  PrinterSurface* surface = nullptr;  // only for the current printer
  std::unique_ptr<QPrinter> other;
  std::string name;
};

ChosenPrinter Choose(const std::string& selection) {
  ChosenPrinter chosen;
  const int index = GetPrinterObject(selection);
  const std::vector<std::string> names = InstalledPrinterNames();
  const std::string current = CurrentPrinterName();
  if (index >= 0 && names[static_cast<size_t>(index)] != current) {
    chosen.name = names[static_cast<size_t>(index)];
    chosen.other = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(AnsiToQString(chosen.name)),
                                              QPrinter::HighResolution);
    chosen.printer = chosen.other.get();
    return chosen;
  }
  chosen.printer = CurrentPrinter();
  chosen.surface = CurrentPrinterSurface();
  chosen.name = current;
  return chosen;
}

std::string PrinterList() {
  std::string list;
  for (const std::string& name : InstalledPrinterNames()) {
    if (!list.empty()) list += "\r\n";
    list += name;
  }
  return list;
}

int DuplexCode(QPrinter::DuplexMode mode) {
  switch (mode) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
      return 2;
    case QPrinter::DuplexShortSide:
      return 3;
    default:
      return 1;
  }
}

// "\xB6" marks a line break; the reference may also hold breaks of its own
// (CR, LF or both): each becomes CR LF.
std::string WithLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\xB6' || c == '\n') {
      out += "\r\n";
    } else if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string PortOf(const std::string& name) {
  if (PrintsToPdfFolder()) return QStringToAnsi(qEnvironmentVariable("QUAZOR_PRINT_PDF"));
  return QueueDevice(name);
}

std::string DriverOf(const std::string& name) {
  if (PrintsToPdfFolder()) return "PDF";
  return QStringToAnsi(QPrinterInfo::printerInfo(AnsiToQString(name)).makeAndModel());
}

// Any other key names a property of the current printer (the German keywords
// of windows mapped first); of those the printer offers its scale mode.
bool NamesScaleMode(const std::string& key) {
  PropNameFlags flags;
  return EqualsNoCase(MapPropName(key, flags, false), "ScaleMode");
}

// What the keys that read a printer's page, job and font are answered from.
struct PrinterReading {
  const ChosenPrinter& chosen;
  QPrinter& printer;
  double dpi;
  QPageLayout layout;
  QRectF paint;  // millimetres
  QRectF paper;  // millimetres
  PrinterSurface* surface;
  const std::string& selection;
};

using PrinterKeyAnswer = std::string (*)(const PrinterReading& at);

const KeyTable<PrinterKeyAnswer>& PrinterKeys() {
  using R = const PrinterReading&;
  static const KeyTable<PrinterKeyAnswer> kKeys = {
      {"PIXELPERMM", [](R at) { return Num(at.dpi / 25.4); }},
      {"MMPERPIXEL", [](R at) { return Num(25.4 / at.dpi); }},
      {"MMPERPIXELY", [](R at) { return Num(25.4 / at.dpi); }},
      {"FARBEN",
       [](R at) {
         return Num(at.printer.colorMode() == QPrinter::Color ? kFullColours : kFewColours);
       }},
      {"SEITE", [](R at) { return Num(at.surface ? at.surface->Page() : 0); }},
      {"NAME", [](R at) { return at.chosen.name; }},
      {"BREITE", [](R at) { return Num(at.paint.width()); }},
      {"H\xD6HE", [](R at) { return Num(at.paint.height()); }},
      {"SEITENBREITE", [](R at) { return Num(at.paper.width()); }},
      {"SEITENH\xD6HE", [](R at) { return Num(at.paper.height()); }},
      {"ANSCHLUSS", [](R at) { return PortOf(at.chosen.name); }},
      {"TREIBER", [](R at) { return DriverOf(at.chosen.name); }},
      {"RANDLINKS", [](R at) { return Num(at.paint.left()); }},
      {"RANDOBEN", [](R at) { return Num(at.paint.top()); }},
      // The print position reads in millimetres whatever scale the printer names.
      {"X", [](R at) { return Num(at.surface ? at.surface->CurrentX() : 0); }},
      {"Y", [](R at) { return Num(at.surface ? at.surface->CurrentY() : 0); }},
      {"AUSRICHTUNG",
       [](R at) -> std::string {
         return at.layout.orientation() == QPageLayout::Landscape ? "2" : "1";
       }},
      {"SCHRIFT",
       [](R at) -> std::string {
         return at.surface ? QStringToAnsi(at.surface->Font().family()) : "";
       }},
      {"DOPPELSEITIG", [](R at) { return Num(DuplexCode(at.printer.duplex())); }},
      {"KOPIEN", [](R at) { return Num(at.printer.copyCount()); }},
      {"EINZUG", [](R) { return Num(Extras().bin); }},
      {"ZOOM", [](R) { return Num(Extras().zoom); }},
      {"DPI", [](R at) { return Num(at.dpi); }},
      {"HDC", [](R) { return Num(kPrinterHandle); }},
      // Text is measured on a page being printed only.
      {"TEXTBREITE",
       [](R at) {
         return at.surface ? Num(at.surface->TextWidth(WithLineEnds(at.selection))) : std::string();
       }},
      {"TEXTH\xD6HE",
       [](R at) {
         return at.surface ? Num(at.surface->TextHeight(WithLineEnds(at.selection)))
                           : std::string();
       }},
  };
  return kKeys;
}

std::string ReadSetting(const ChosenPrinter& chosen, const std::string& key,
                        const std::string& selection) {
  QPrinter& printer = *chosen.printer;
  const QPageLayout layout = printer.pageLayout();
  const PrinterReading reading{chosen,
                               printer,
                               static_cast<double>(printer.resolution()),
                               layout,
                               layout.paintRect(QPageLayout::Millimeter),
                               layout.fullRect(QPageLayout::Millimeter),
                               chosen.surface,
                               selection};
  if (const PrinterKeyAnswer* answer = FindKey(PrinterKeys(), key)) return (*answer)(reading);
  if (NamesScaleMode(key)) {
    if (PrinterSurface* current = CurrentPrinterSurface()) return Num(current->ScaleMode());
  }
  return {};
}

void SetOrientation(QPrinter& printer, PrinterSurface* surface, const std::string& value) {
  const QPageLayout::Orientation wanted =
      CalcExpr(value) == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  if (printer.pageLayout().orientation() == wanted) return;
  const int copies = printer.copyCount();
  if (surface) surface->EndDoc();
  printer.setPageOrientation(wanted);
  if (printer.copyCount() != copies) printer.setCopyCount(copies);
}

std::optional<int16_t> Short(const std::string& value) { return RoundToInt16(CalcExpr(value)); }

void ReportEscapeFailure() {
  ReportScriptError("Das Senden der ESCAPE-Sequenz an den Drucker ist fehlgeschlagen",
                    "ESCAPE-Fehler");
}

// Raw data go to the print system as a job of their own that no driver changes.
// The escape buffer starts with its length, which only frames the data for the
// driver: the printer receives the data alone.
bool SendRaw(const std::string& printerName, const std::string& escapeBuffer) {
  if (PrintsToPdfFolder()) return false;
  return SendRawJob(printerName, CurrentScript().Titel, escapeBuffer.substr(2));
}

void SendEscape(const std::string& name, const std::string& value) {
  const std::optional<std::string> data = EscapeData(value);
  if (!data || !SendRaw(name, *data)) ReportEscapeFailure();
}

using PrinterKeyWrite = void (*)(ChosenPrinter& chosen, const std::string& value);

const KeyTable<PrinterKeyWrite>& PrinterWrites() {
  using C = ChosenPrinter&;
  using V = const std::string&;
  static const KeyTable<PrinterKeyWrite> kKeys = {
      {"AUSRICHTUNG",
       [](C chosen, V value) { SetOrientation(*chosen.printer, chosen.surface, value); }},
      {"STOPP",
       [](C chosen, V) {
         if (chosen.surface) chosen.surface->KillDoc();
       }},
      {"ESCAPE", [](C chosen, V value) { SendEscape(chosen.name, value); }},
      {"SCHRIFT",
       [](C chosen, V value) {
         if (!chosen.surface || value.empty()) return;
         QFont font = chosen.surface->Font();
         font.setFamily(AnsiToQString(value));
         chosen.surface->SetFont(font);
       }},
      {"X",
       [](C chosen, V value) {
         if (!chosen.surface) return;
         chosen.surface->SetCurrent(static_cast<float>(CalcExpr(value)),
                                    chosen.surface->CurrentY());
       }},
      {"Y",
       [](C chosen, V value) {
         if (!chosen.surface) return;
         chosen.surface->SetCurrent(chosen.surface->CurrentX(),
                                    static_cast<float>(CalcExpr(value)));
       }},
      {"ZOOM",
       [](C, V value) {
         if (const std::optional<int32_t> zoom = RoundToInt32(CalcExpr(value)))
           Extras().zoom = *zoom;
       }},
      // The whole number settings: nothing for a value outside the short range.
      {"DOPPELSEITIG",
       [](C chosen, V value) {
         const std::optional<int16_t> number = Short(value);
         if (!number) return;
         chosen.printer->setDuplex(*number == 2   ? QPrinter::DuplexLongSide
                                   : *number == 3 ? QPrinter::DuplexShortSide
                                                  : QPrinter::DuplexNone);
       }},
      {"KOPIEN",
       [](C chosen, V value) {
         const std::optional<int16_t> number = Short(value);
         if (number && *number >= 1) chosen.printer->setCopyCount(*number);
       }},
      {"EINZUG",
       [](C, V value) {
         if (const std::optional<int16_t> number = Short(value)) Extras().bin = *number;
       }},
      {"FARBEN",
       [](C chosen, V value) {
         const std::optional<int16_t> number = Short(value);
         if (number)
           chosen.printer->setColorMode(*number == 2 ? QPrinter::Color : QPrinter::GrayScale);
       }},
      {"DPI",
       [](C chosen, V value) {
         const std::optional<int16_t> number = Short(value);
         if (number && *number > 0 && !(chosen.surface && chosen.surface->JobOpen())) {
           chosen.printer->setResolution(*number);
         }
       }},
  };
  return kKeys;
}

void WriteSetting(ChosenPrinter& chosen, const std::string& key, const std::string& value) {
  if (const PrinterKeyWrite* write = FindKey(PrinterWrites(), key)) return (*write)(chosen, value);
  if (NamesScaleMode(key)) {
    // A mode the printer refuses leaves the scale as it was.
    const std::optional<double> mode = WholeNumberText(value);
    PrinterSurface* current = CurrentPrinterSurface();
    if (mode && current && std::abs(*mode) <= scale::kCentimeters)
      current->SetScaleMode(static_cast<int32_t>(*mode));
    return;
  }
  // The value of a key the printer does not know is still worked out, as it
  // always was: an expression with an error reports it.
  (void)Short(value);
}

}  // namespace

int GetPrinterObject(const std::string& selection) {
  if (selection.empty()) return -1;
  const std::vector<std::string> names = InstalledPrinterNames();
  if (const std::optional<double> n = WholeNumberText(selection)) {
    if (*n >= 1 && *n <= static_cast<double>(names.size())) return static_cast<int>(*n) - 1;
    return -1;
  }
  const std::string pattern = UpperAnsi(std::string_view(selection).substr(0, kComparedNameLength));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = UpperAnsi(std::string_view(names[i]).substr(0, kComparedNameLength));
    if (LikeMatch(name, pattern)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> EscapeData(const std::string& text) {
  if (text.size() > kLongestEscape) return std::nullopt;
  std::string data;
  data.reserve(text.size() + 2);
  data += static_cast<char>(text.size() % 256);
  data += static_cast<char>(text.size() / 256);
  data += text;
  return data;
}

std::string SubstPrinterProps(CategoryQuery& query) {
  const std::string& key = query.property;
  if (key == "ANZAHL") return Num(static_cast<double>(InstalledPrinterNames().size()));
  if (key == "LISTE") return PrinterList();
  ChosenPrinter chosen = Choose(query.args);
  if (!chosen.printer) return {};
  return ReadSetting(chosen, key, query.args);
}

void SetPrinterProps(const SysVarName& name, std::string& value, std::string&) {
  if (name.property == "NAME") {
    SelectPrinter(value);
    return;
  }
  ChosenPrinter chosen = Choose(name.arguments);
  if (!chosen.printer) return;
  WriteSetting(chosen, name.property, value);
}

}  // namespace qz
