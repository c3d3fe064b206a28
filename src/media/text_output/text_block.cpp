#include "media/text_output/text_block.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <algorithm>
#include <optional>
#include <vector>

#include "model/script/script_state.h"
#include "pictures/picture.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kTabStop = 8;
// The block reaches this far down; the text decides the height it returns.
constexpr int kBlockDepthPx = 10000;

// The depth was meant to lie beyond any page: on a printer, whose pixels are
// much finer than a screen's, the block runs at least to the bottom of the
// printable area.
int BlockDepthPx(const DrawSurface& surface, int topPx) {
  const std::optional<int> bottom = surface.PageBottomPx();
  return bottom ? std::max(kBlockDepthPx, *bottom - topPx) : kBlockDepthPx;
}

// One line of text and where it starts, in pixels (top-left corner).
struct TextPiece {
  QPoint topLeft;
  QString text;
};

// The lines of a text between its line ends (CR LF, CR or LF), tabs expanded.
std::vector<QString> HardLines(std::string_view ansiText) {
  std::vector<QString> lines;
  std::string line;
  for (size_t i = 0; i <= ansiText.size(); ++i) {
    const char c = i < ansiText.size() ? ansiText[i] : '\n';
    if (c == '\r' || c == '\n') {
      lines.push_back(AnsiToQString(line));
      line.clear();
      if (c == '\r' && i + 1 < ansiText.size() && ansiText[i + 1] == '\n') ++i;
    } else if (c == '\t') {
      line.append(kTabStop - line.size() % kTabStop, ' ');
    } else {
      line.push_back(c);
    }
  }
  return lines;
}

// Breaks a line at blanks so that each part fits the width where it can; a word
// wider than the width stands alone on its line.
void WrapLine(const QString& line, int widthPx, const QFontMetrics& metrics,
              std::vector<QString>& out) {
  // Widths add up word by word, so that a long line costs linear time.
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  QString current;
  int currentWidth = 0;
  bool empty = true;
  int start = 0;
  while (start <= line.size()) {
    int end = line.indexOf(QLatin1Char(' '), start);
    if (end < 0) end = line.size();
    const QString word = line.mid(start, end - start);
    const int wordWidth = metrics.horizontalAdvance(word);
    if (!empty && currentWidth + blank + wordWidth > widthPx) {
      out.push_back(current);
      current = word;
      currentWidth = wordWidth;
    } else {
      if (!empty) current += QLatin1Char(' ');
      current += word;
      currentWidth += (empty ? 0 : blank) + wordWidth;
    }
    empty = false;
    start = end + 1;
  }
  out.push_back(current);
}

int AlignedX(int left, int widthPx, int lineWidth, int format) {
  if (format == kFormatCentre) return left + (widthPx - lineWidth) / 2;
  if (format == kFormatRight) return left + widthPx - lineWidth;
  return left;
}

void AddOutline(QPainterPath* outline, const std::vector<TextPiece>& pieces, const QFont& font,
                const QFontMetrics& metrics) {
  if (!outline) return;
  for (const TextPiece& piece : pieces) {
    outline->addText(QPointF(piece.topLeft.x(), piece.topLeft.y() + metrics.ascent()), font,
                     piece.text);
  }
}

// The pieces of a text at the drawing position without a block, as Print
// writes them, and the drawing position behind them.
struct Flow {
  std::vector<TextPiece> pieces;
  float endX = 0;
  float endY = 0;
};

Flow FlowPieces(const DrawSurface& surface, std::string_view ansiText,
                const QFontMetrics& metrics) {
  Flow flow;
  const float fx = surface.PixelsPerMmX();
  const float fy = surface.PixelsPerMmY();
  float x = surface.CurrentX();
  float y = surface.CurrentY();
  std::string_view rest = ansiText;
  while (true) {
    const size_t end = rest.find("\r\n");
    const QString text = AnsiToQString(rest.substr(0, end));
    flow.pieces.push_back({QPoint(ToDrawPx(x, fx), ToDrawPx(y, fy)), text});
    x += metrics.horizontalAdvance(text) / fx;
    if (end == std::string_view::npos) break;
    x = 0;
    y += metrics.height() / fy;
    rest.remove_prefix(end + 2);
  }
  flow.endX = x;
  flow.endY = y;
  return flow;
}

}  // namespace

void DrawTextBlock(DrawSurface& surface, std::string_view ansiText, float width, int format,
                   QPainterPath* outline) {
  const QFont font = surface.Font();
  const QFontMetrics metrics(font, surface.MetricsDevice());
  if (width == 0) {
    if (!outline) {
      surface.Print(ansiText);
      return;
    }
    const Flow flow = FlowPieces(surface, ansiText, metrics);
    AddOutline(outline, flow.pieces, font, metrics);
    surface.SetCurrent(flow.endX, flow.endY);
    return;
  }
  const float fx = surface.PixelsPerMmX();
  const float fy = surface.PixelsPerMmY();
  const int left = ToDrawPx(surface.CurrentX(), fx);
  const int top = ToDrawPx(surface.CurrentY(), fy);
  const int widthPx = ToDrawPx(width, fx);
  std::vector<QString> lines;
  for (const QString& line : HardLines(ansiText)) WrapLine(line, widthPx, metrics, lines);
  // On a surface made of pages a line that would pass the printable bottom goes
  // on at the top of a new page, so that nothing is lost on paper; elsewhere the
  // block clips what lies below its depth. A mask's outline stays on one page.
  std::vector<std::vector<TextPiece>> pages(1);
  const int depth = BlockDepthPx(surface, top);
  int y = top;
  for (const QString& line : lines) {
    if (!outline && surface.LinePassesPageBottom(y, metrics.height())) {
      pages.emplace_back();
      y = 0;
    }
    // The height counts every line.
    if (pages.size() > 1 || y - top < depth)
      pages.back().push_back(
          {QPoint(AlignedX(left, widthPx, metrics.horizontalAdvance(line), format), y), line});
    y += metrics.height();
  }
  const float x = surface.CurrentX();
  if (outline) {
    AddOutline(outline, pages.front(), font, metrics);
    surface.SetCurrent(x, static_cast<float>(y) / fy);
    return;
  }
  const QColor colour = QColor::fromRgb(ColorToPixel(surface.ForeColor()));
  for (size_t page = 0; page < pages.size(); ++page) {
    if (page > 0) surface.NextPage();
    surface.Plain([&](QPainter& painter) {
      painter.setFont(font);
      painter.setPen(colour);
      for (const TextPiece& piece : pages[page]) {
        painter.drawText(piece.topLeft.x(), piece.topLeft.y() + metrics.ascent(), piece.text);
      }
    });
  }
  surface.SetCurrent(x, static_cast<float>(y) / fy);
}

PrinterSurface* TitledPrinter() {
  PrinterSurface* printer = CurrentPrinterSurface();
  if (printer) printer->SetDocumentName(CurrentScript().Titel);
  return printer;
}

void PrinterPrint(std::string_view ansiText, bool noLineEnd) {
  PrinterSurface* printer = TitledPrinter();
  if (!printer) return;
  if (noLineEnd) {
    printer->Print(ansiText);
    return;
  }
  std::string line(ansiText);
  line += "\r\n";
  printer->Print(line);
}

}  // namespace qz
