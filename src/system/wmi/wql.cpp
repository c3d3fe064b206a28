#include "system/wmi/wql.h"

#include "platform/text/text.h"
#include "system/wmi/wmi_classes.h"

namespace qz::wmi {

// One word, text, number or sign of a query.
struct Token {
  enum class Kind { kWord, kText, kNumber, kOperator, kOpen, kClose, kComma, kStar, kEnd, kBad };
  Kind kind = Kind::kEnd;
  std::string text;  // a word upper-cased; a text without its quotes
};

namespace {

// Parentheses and NOT nest at most this deep; chains of AND and OR are read in
// loops and may be as long as the text.
constexpr int kMaxNesting = 64;

// The query's words and blanks are ASCII, whatever the C library's locale.
bool BlankChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool DigitChar(char c) { return c >= '0' && c <= '9'; }
bool WordStartChar(char c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_'; }
bool WordChar(char c) { return WordStartChar(c) || DigitChar(c); }

// ---- tokens -----------------------------------------------------------------

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    while (pos_ < text_.size() && BlankChar(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return {Token::Kind::kEnd, {}};
    const char c = text_[pos_];
    if (WordStartChar(c)) return Word();
    if (DigitChar(c) || c == '-' || c == '.') return Number();
    if (c == '\'' || c == '"') return Quoted(c);
    ++pos_;
    switch (c) {
      case '(': return {Token::Kind::kOpen, "("};
      case ')': return {Token::Kind::kClose, ")"};
      case ',': return {Token::Kind::kComma, ","};
      case '*': return {Token::Kind::kStar, "*"};
      case '=': return {Token::Kind::kOperator, "="};
      case '!': return Follows('=') ? Token{Token::Kind::kOperator, "<>"} : Token{Token::Kind::kBad, {}};
      case '<':
        if (Follows('>')) return {Token::Kind::kOperator, "<>"};
        return {Token::Kind::kOperator, Follows('=') ? "<=" : "<"};
      case '>': return {Token::Kind::kOperator, Follows('=') ? ">=" : ">"};
      default: return {Token::Kind::kBad, {}};
    }
  }

 private:
  bool Follows(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  Token Word() {
    const size_t start = pos_;
    while (pos_ < text_.size() &&
           WordChar(text_[pos_])) {
      ++pos_;
    }
    return {Token::Kind::kWord, UpperAnsi(text_.substr(start, pos_ - start))};
  }
  Token Number() {
    const size_t start = pos_++;
    while (pos_ < text_.size() &&
           (DigitChar(text_[pos_]) || text_[pos_] == '.')) {
      ++pos_;
    }
    std::string number(text_.substr(start, pos_ - start));
    if (number == "-" || number == ".") return {Token::Kind::kBad, {}};
    return {Token::Kind::kNumber, number};
  }
  Token Quoted(char quote) {
    const size_t close = text_.find(quote, pos_ + 1);
    if (close == std::string_view::npos) return {Token::Kind::kBad, {}};
    Token token{Token::Kind::kText, std::string(text_.substr(pos_ + 1, close - pos_ - 1))};
    pos_ = close + 1;
    return token;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

// ---- conditions -------------------------------------------------------------

class Condition {
 public:
  enum class Type { kAnd, kOr, kNot, kCompare, kLike, kIsNull, kIsNotNull };
  struct Node {
    Type type;
    std::vector<size_t> children;
    std::string property;
    std::string op;
    Token literal;
  };

  size_t Add(Node node) {
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
  }
  void SetRoot(size_t root) { root_ = root; }
  bool Holds(const Object& instance) const { return Holds(nodes_[root_], instance); }

 private:
  bool Holds(const Node& node, const Object& instance) const;

  std::vector<Node> nodes_;
  size_t root_ = 0;
};

namespace {

int CompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool OrderHolds(const std::string& op, int order) {
  if (op == "=") return order == 0;
  if (op == "<>") return order != 0;
  if (op == "<") return order < 0;
  if (op == ">") return order > 0;
  if (op == "<=") return order <= 0;
  return order >= 0;  // ">="
}

// A literal's truth value: TRUE and FALSE, or a number (not 0 is true).
std::optional<bool> TruthOf(const Token& literal) {
  if (literal.kind == Token::Kind::kWord) {
    if (literal.text == "TRUE") return true;
    if (literal.text == "FALSE") return false;
    return std::nullopt;
  }
  if (literal.kind == Token::Kind::kNumber) return LeadingDecimal(literal.text) != 0;
  return std::nullopt;
}

bool CompareHolds(const Value& value, const std::string& op, const Token& literal) {
  switch (value.kind) {
    case Value::Kind::kNull:
    case Value::Kind::kArray:
      return false;
    case Value::Kind::kBoolean: {
      const std::optional<bool> truth = TruthOf(literal);
      if (!truth) return false;
      return OrderHolds(op, CompareNumbers(value.text == "1", *truth));
    }
    case Value::Kind::kNumber:
      if (literal.kind == Token::Kind::kNumber) {
        return OrderHolds(op, CompareNumbers(LeadingDecimal(value.text), LeadingDecimal(literal.text)));
      }
      break;
    case Value::Kind::kText:
      break;
  }
  if (literal.kind == Token::Kind::kWord) return false;  // TRUE or FALSE against a text
  return OrderHolds(op, UpperAnsi(value.text).compare(UpperAnsi(literal.text)));
}

// One character against a set "[abc]", "[a-z]" or "[^abc]" at the pattern's
// position; the pattern position moves past the set. False for an unclosed set.
bool InSet(char c, std::string_view pattern, size_t& pos, bool& matched) {
  const size_t close = pattern.find(']', pos + 2);
  if (close == std::string_view::npos) return false;
  std::string_view set = pattern.substr(pos + 1, close - pos - 1);
  const bool negated = !set.empty() && set.front() == '^';
  if (negated) set.remove_prefix(1);
  bool found = false;
  for (size_t i = 0; i < set.size(); ++i) {
    if (i + 2 < set.size() && set[i + 1] == '-') {
      found = found || (c >= set[i] && c <= set[i + 2]);
      i += 2;
    } else {
      found = found || c == set[i];
    }
  }
  matched = found != negated;
  pos = close + 1;
  return true;
}

}  // namespace

bool LikeText(std::string_view rawText, std::string_view rawPattern) {
  const std::string text = UpperAnsi(rawText);
  const std::string pattern = UpperAnsi(rawPattern);
  size_t t = 0, p = 0;
  size_t starPattern = std::string::npos, starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '%') {
      starPattern = ++p;
      starText = t;
      continue;
    }
    bool matched = false;
    size_t next = p;
    if (p < pattern.size()) {
      if (pattern[p] == '[') {
        if (!InSet(text[t], pattern, next, matched)) return false;
      } else {
        matched = pattern[p] == '_' || pattern[p] == text[t];
        next = p + 1;
      }
    }
    if (matched) {
      p = next;
      ++t;
    } else if (starPattern != std::string::npos) {
      p = starPattern;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  return p == pattern.size();
}

bool Condition::Holds(const Node& node, const Object& instance) const {
  switch (node.type) {
    case Type::kAnd:
      for (const size_t child : node.children)
        if (!Holds(nodes_[child], instance)) return false;
      return true;
    case Type::kOr:
      for (const size_t child : node.children)
        if (Holds(nodes_[child], instance)) return true;
      return false;
    case Type::kNot:
      return !Holds(nodes_[node.children.front()], instance);
    default:
      break;
  }
  const Value* value = instance.Find(node.property);
  const bool missing = !value || value->kind == Value::Kind::kNull;
  if (node.type == Type::kIsNull) return missing;
  if (node.type == Type::kIsNotNull) return !missing;
  if (missing) return false;
  if (node.type == Type::kLike) return value->kind != Value::Kind::kArray && LikeText(value->text, node.literal.text);
  return CompareHolds(*value, node.op, node.literal);
}

namespace {

class Parser {
 public:
  Parser(std::string_view text, const ClassInfo*& info) : lexer_(text), info_(info) { Advance(); }

  std::optional<Query> ParseWhole() {
    Query query;
    if (!Keyword("SELECT") || !SelectList(query) || !Keyword("FROM") || token_.kind != Token::Kind::kWord)
      return std::nullopt;
    info_ = FindClass(token_.text);
    if (!info_) return std::nullopt;
    query.className = std::string(info_->name);
    Advance();
    for (const std::string& property : query.properties)
      if (!Known(property)) return std::nullopt;
    if (Keyword("WHERE")) {
      auto condition = std::make_shared<Condition>();
      const std::optional<size_t> root = Or(*condition, 0);
      if (!root) return std::nullopt;
      condition->SetRoot(*root);
      query.where = std::move(condition);
    }
    if (token_.kind != Token::Kind::kEnd) return std::nullopt;
    return query;
  }

 private:
  void Advance() { token_ = lexer_.Next(); }
  bool Keyword(std::string_view word) {
    if (token_.kind != Token::Kind::kWord || token_.text != word) return false;
    Advance();
    return true;
  }
  bool Known(const std::string& property) const {
    for (const std::string_view name : info_->properties)
      if (EqualsNoCase(name, property)) return true;
    return false;
  }
  bool SelectList(Query& query) {
    if (token_.kind == Token::Kind::kStar) {
      Advance();
      return true;
    }
    do {
      if (token_.kind != Token::Kind::kWord || token_.text == "FROM") return false;
      query.properties.push_back(token_.text);
      Advance();
    } while (token_.kind == Token::Kind::kComma && (Advance(), true));
    return true;
  }
  // A chain of operands joined by one connective.
  template <class Operand>
  std::optional<size_t> Chain(Condition& condition, int depth, std::string_view connective,
                              Condition::Type type, Operand operand) {
    std::optional<size_t> first = operand(condition, depth);
    if (!first || token_.kind != Token::Kind::kWord || token_.text != connective) return first;
    Condition::Node node{type, {*first}, {}, {}, {}};
    while (Keyword(connective)) {
      const std::optional<size_t> next = operand(condition, depth);
      if (!next) return std::nullopt;
      node.children.push_back(*next);
    }
    return condition.Add(std::move(node));
  }
  std::optional<size_t> Or(Condition& condition, int depth) {
    return Chain(condition, depth, "OR", Condition::Type::kOr,
                 [this](Condition& c, int d) { return And(c, d); });
  }
  std::optional<size_t> And(Condition& condition, int depth) {
    return Chain(condition, depth, "AND", Condition::Type::kAnd,
                 [this](Condition& c, int d) { return Unary(c, d); });
  }
  std::optional<size_t> Unary(Condition& condition, int depth) {
    if (depth >= kMaxNesting) return std::nullopt;
    if (Keyword("NOT")) {
      const std::optional<size_t> operand = Unary(condition, depth + 1);
      if (!operand) return std::nullopt;
      return condition.Add({Condition::Type::kNot, {*operand}, {}, {}, {}});
    }
    if (token_.kind == Token::Kind::kOpen) {
      Advance();
      const std::optional<size_t> inner = Or(condition, depth + 1);
      if (!inner || token_.kind != Token::Kind::kClose) return std::nullopt;
      Advance();
      return inner;
    }
    return Comparison(condition);
  }
  static bool IsLiteral(const Token& token) {
    return token.kind == Token::Kind::kText || token.kind == Token::Kind::kNumber ||
           (token.kind == Token::Kind::kWord && (token.text == "TRUE" || token.text == "FALSE"));
  }
  static std::string Swapped(const std::string& op) {
    if (op == "<") return ">";
    if (op == ">") return "<";
    if (op == "<=") return ">=";
    if (op == ">=") return "<=";
    return op;
  }
  std::optional<size_t> Comparison(Condition& condition) {
    if (IsLiteral(token_)) {  // literal op property
      const Token literal = token_;
      Advance();
      if (token_.kind != Token::Kind::kOperator) return std::nullopt;
      const std::string op = Swapped(token_.text);
      Advance();
      if (token_.kind != Token::Kind::kWord || !Known(token_.text)) return std::nullopt;
      const std::string property = token_.text;
      Advance();
      return condition.Add({Condition::Type::kCompare, {}, property, op, literal});
    }
    if (token_.kind != Token::Kind::kWord || !Known(token_.text)) return std::nullopt;
    const std::string property = token_.text;
    Advance();
    if (Keyword("IS")) {
      const bool negated = Keyword("NOT");
      if (!Keyword("NULL")) return std::nullopt;
      return condition.Add({negated ? Condition::Type::kIsNotNull : Condition::Type::kIsNull, {}, property, {}, {}});
    }
    if (Keyword("LIKE")) {
      if (token_.kind != Token::Kind::kText) return std::nullopt;
      const Token pattern = token_;
      Advance();
      return condition.Add({Condition::Type::kLike, {}, property, {}, pattern});
    }
    if (token_.kind != Token::Kind::kOperator) return std::nullopt;
    const std::string op = token_.text;
    Advance();
    if (!IsLiteral(token_)) return std::nullopt;
    const Token literal = token_;
    Advance();
    return condition.Add({Condition::Type::kCompare, {}, property, op, literal});
  }

  Lexer lexer_;
  Token token_;
  const ClassInfo*& info_;
};

}  // namespace

std::optional<Query> ParseQuery(std::string_view text) {
  const ClassInfo* info = nullptr;
  Parser parser(text, info);
  return parser.ParseWhole();
}

bool Selects(const Query& query, const Object& instance) {
  return !query.where || query.where->Holds(instance);
}

Object Projected(const Query& query, const Object& instance) {
  if (query.properties.empty()) return instance;
  Object projected{instance.ClassName()};
  for (const std::string& name : query.properties) {
    const Value* value = instance.Find(name);
    for (const Property& property : instance.Properties()) {
      if (&property.value == value) projected.Set(property.name, *value);
    }
  }
  return projected;
}

}  // namespace qz::wmi
