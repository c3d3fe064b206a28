#include "extensions/script_languages/javascript_module/loop_lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace qz {
namespace {

struct Token {
  enum Kind { kEnd, kName, kNumber, kLiteral, kPunct };
  Kind kind = kPunct;
  qsizetype start = 0;
  qsizetype end = 0;
  int line = 1;
};

bool NameChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// Names after which a "/" starts a regular expression rather than a division.
bool KeywordBeforeExpression(QStringView name) {
  static const std::array<QStringView, 14> keywords = {
      u"return", u"typeof", u"case", u"do",         u"else",  u"in",    u"of",
      u"new",    u"delete", u"void", u"instanceof", u"throw", u"yield", u"await"};
  for (const QStringView keyword : keywords) {
    if (name == keyword) return true;
  }
  return false;
}

// The tokens of the code, with comments, strings, templates and regular
// expressions each taken as one piece, so that nothing inside them is taken for
// a loop.
class Lexer {
 public:
  explicit Lexer(const QString& code) : code_(code) {}

  Token Next() {
    SkipSpaceAndComments();
    Token token;
    token.start = at_;
    token.line = line_;
    if (at_ >= code_.size()) {
      token.kind = Token::kEnd;
    } else if (const QChar c = code_[at_]; NameChar(c) && !c.isDigit()) {
      while (at_ < code_.size() && NameChar(code_[at_])) ++at_;
      token.kind = Token::kName;
    } else if (c.isDigit() || (c == u'.' && Peek(1).isDigit())) {
      while (at_ < code_.size() && (NameChar(code_[at_]) || code_[at_] == u'.')) ++at_;
      token.kind = Token::kNumber;
    } else if (c == u'"' || c == u'\'') {
      SkipString(c);
      token.kind = Token::kLiteral;
    } else if (c == u'`') {
      SkipTemplate();
      token.kind = Token::kLiteral;
    } else if (c == u'/' && RegexAllowed() && SkipRegex()) {
      token.kind = Token::kLiteral;
    } else {
      ++at_;
      token.kind = Token::kPunct;
    }
    token.end = at_;
    previous_ = token;
    return token;
  }

  bool Is(const Token& token, QStringView text) const {
    return QStringView(code_).mid(token.start, token.end - token.start) == text;
  }
  // Nothing but blanks from one position to another.
  bool Blank(qsizetype from, qsizetype to) const {
    return QStringView(code_).mid(from, to - from).trimmed().isEmpty();
  }

 private:
  QChar Peek(qsizetype ahead) const {
    return at_ + ahead < code_.size() ? code_[at_ + ahead] : QChar();
  }

  void Advance() {
    if (code_[at_] == u'\n') ++line_;
    ++at_;
  }

  void SkipSpaceAndComments() {
    while (at_ < code_.size()) {
      if (code_[at_].isSpace()) {
        Advance();
      } else if (code_[at_] == u'/' && Peek(1) == u'/') {
        while (at_ < code_.size() && code_[at_] != u'\n') ++at_;
      } else if (code_[at_] == u'/' && Peek(1) == u'*') {
        at_ += 2;
        while (at_ < code_.size() && !(code_[at_] == u'*' && Peek(1) == u'/')) Advance();
        at_ = std::min(at_ + 2, code_.size());
      } else {
        return;
      }
    }
  }

  // A quoted string ends at its closing quote or, unclosed, at the line's end.
  void SkipString(QChar quote) {
    ++at_;
    while (at_ < code_.size() && code_[at_] != quote && code_[at_] != u'\n') {
      if (code_[at_] == u'\\' && at_ + 1 < code_.size()) Advance();
      Advance();
    }
    if (at_ < code_.size() && code_[at_] == quote) ++at_;
  }

  // A template literal with its "${...}" parts, which may hold strings and
  // templates of their own.
  void SkipTemplate() {
    ++at_;
    while (at_ < code_.size() && code_[at_] != u'`') {
      if (code_[at_] == u'\\' && at_ + 1 < code_.size()) {
        Advance();
        Advance();
      } else if (code_[at_] == u'$' && Peek(1) == u'{') {
        at_ += 2;
        SkipTemplatePart();
      } else {
        Advance();
      }
    }
    if (at_ < code_.size()) ++at_;
  }

  void SkipTemplatePart() {
    int depth = 1;
    while (at_ < code_.size() && depth > 0) {
      const QChar c = code_[at_];
      if (c == u'"' || c == u'\'') {
        SkipString(c);
      } else if (c == u'`') {
        SkipTemplate();
      } else {
        if (c == u'{') ++depth;
        if (c == u'}') --depth;
        Advance();
      }
    }
  }

  bool RegexAllowed() const {
    switch (previous_.kind) {
      case Token::kEnd:
        return true;
      case Token::kNumber:
      case Token::kLiteral:
        return false;
      case Token::kName:
        return KeywordBeforeExpression(
            QStringView(code_).mid(previous_.start, previous_.end - previous_.start));
      case Token::kPunct: {
        const QChar c = code_[previous_.start];
        return c != u')' && c != u']';
      }
    }
    return true;
  }

  // A regular expression ends at an unescaped "/" outside a character class on
  // its own line; without one the "/" is a division after all.
  bool SkipRegex() {
    qsizetype end = at_ + 1;
    bool inClass = false;
    while (end < code_.size() && code_[end] != u'\n') {
      const QChar c = code_[end];
      if (c == u'\\') {
        end += 2;
        continue;
      }
      if (c == u'[') inClass = true;
      if (c == u']') inClass = false;
      if (c == u'/' && !inClass) break;
      ++end;
    }
    if (end >= code_.size() || code_[end] != u'/') return false;
    at_ = end + 1;
    while (at_ < code_.size() && NameChar(code_[at_])) ++at_;
    return true;
  }

  const QString& code_;
  qsizetype at_ = 0;
  int line_ = 1;
  Token previous_{Token::kEnd};
};

QString Mark(int line) {
  return QStringLiteral("%1=%2,").arg(QLatin1String(kLoopLineVariable)).arg(line);
}

// The insertion for the loop whose "(" the lexer has just given: after the "("
// of a while loop, after the first ";" of a classic for loop (its test, "true"
// when the test is empty); none for a for-in or for-of loop.
std::optional<std::pair<qsizetype, QString>> LoopMark(Lexer& lexer, const Token& keyword,
                                                      const Token& open, bool isWhile) {
  if (isWhile) return std::make_pair(open.end, Mark(keyword.line));
  int depth = 1;
  std::optional<Token> firstSemicolon;
  std::optional<Token> secondSemicolon;
  for (Token token = lexer.Next(); token.kind != Token::kEnd; token = lexer.Next()) {
    if (token.kind != Token::kPunct) continue;
    if (lexer.Is(token, u"(") || lexer.Is(token, u"[") || lexer.Is(token, u"{")) ++depth;
    if (lexer.Is(token, u")") || lexer.Is(token, u"]") || lexer.Is(token, u"}")) --depth;
    if (depth == 0) break;
    if (depth == 1 && lexer.Is(token, u";")) {
      if (!firstSemicolon) {
        firstSemicolon = token;
      } else if (!secondSemicolon) {
        secondSemicolon = token;
      }
    }
  }
  if (!firstSemicolon || !secondSemicolon) return std::nullopt;
  QString mark = Mark(keyword.line);
  // The test is empty when nothing but the second ";" follows the first.
  if (lexer.Blank(firstSemicolon->end, secondSemicolon->start)) mark += QStringLiteral("true");
  return std::make_pair(firstSemicolon->end, mark);
}

}  // namespace

QString MarkLoopLines(const QString& code) {
  Lexer lexer(code);
  std::vector<std::pair<qsizetype, QString>> marks;
  Token before{Token::kEnd};
  for (Token token = lexer.Next(); token.kind != Token::kEnd; token = lexer.Next()) {
    const bool member = before.kind == Token::kPunct && lexer.Is(before, u".");
    before = token;
    if (token.kind != Token::kName || member) continue;
    const bool isWhile = lexer.Is(token, u"while");
    if (!isWhile && !lexer.Is(token, u"for")) continue;
    const Token open = lexer.Next();
    before = open;
    if (!lexer.Is(open, u"(")) continue;
    if (auto mark = LoopMark(lexer, token, open, isWhile)) marks.push_back(std::move(*mark));
  }
  QString marked = code;
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) marked.insert(it->first, it->second);
  return marked;
}

}  // namespace qz
