#include "core/expressions/expression_functions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/random_numbers.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {

// How a function reads its group and what a failure leaves (see the adapters).
struct ExpressionFunction {
  std::string_view name;
  double (*apply)(std::string_view inner, ExpressionScope& scope);
};

namespace {

// The stored degrees-to-radians factor (not the exact 0.0174532925199...), so that
// SIN(30) is 0.499999986491477 as scripts have always seen it.
constexpr double kRadiansPerDegree = 0.017453292;

using Result = std::optional<double>;

double Checked(Result result, double fallback) {
  return result && std::isfinite(*result) ? *result : fallback;
}

// Functions of the raw group text: a failure gives 0.
template <Result (*Function)(std::string_view, ExpressionScope&)>
double OnRawText(std::string_view inner, ExpressionScope& scope) {
  return Checked(Function(inner, scope), 0);
}

// Functions of the evaluated group: a failure keeps the evaluated group.
template <Result (*Function)(double)>
double OnValue(std::string_view inner, ExpressionScope& scope) {
  const double value = scope.Evaluate(inner);
  return Checked(Function(value), value);
}

template <Result (*Function)(double, std::string_view)>
double OnValueAndText(std::string_view inner, ExpressionScope& scope) {
  const double value = scope.Evaluate(inner);
  return Checked(Function(value, inner), value);
}

// List functions: each argument is evaluated only where the function needs it,
// the first always; a failure keeps the first argument's value.
template <Result (*Function)(double first, const std::vector<std::string_view>&, ExpressionScope&)>
double OnArguments(std::string_view inner, ExpressionScope& scope) {
  // The arguments are cut at every ";", without regard to parentheses or quotes
  // ("," belongs to a number).
  const std::vector<std::string_view> arguments = SplitAt(inner, ";");
  const double first = scope.Evaluate(arguments[0]);
  return Checked(Function(first, arguments, scope), first);
}

double Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// --- Functions of the raw group text ---

Result Rgb(std::string_view inner, ExpressionScope& scope) {
  std::string red, green, blue, rest = "~~";
  SplitParams(inner, red, green, blue, rest, true, false);
  double colour = 0;
  double weight = 1;
  for (const std::string* part : {&red, &green, &blue}) {
    const auto component = RoundToInt16(scope.EvaluatePart(*part));
    if (!component) return std::nullopt;
    // Out-of-range components are clamped, a negative one to 0 like one above 255.
    colour += weight * std::clamp<int>(*component, 0, 255);
    weight *= 256;
  }
  return colour;
}

Result Len(std::string_view inner, ExpressionScope&) { return static_cast<double>(inner.size()); }

Result Asc(std::string_view inner, ExpressionScope&) {
  if (inner.empty()) return std::nullopt;
  return static_cast<double>(static_cast<unsigned char>(inner[0]));
}

Result Uni(std::string_view inner, ExpressionScope&) {
  if (inner.empty()) return std::nullopt;
  const QString character = AnsiToQString(inner.substr(0, 1));
  return static_cast<double>(static_cast<int16_t>(character.at(0).unicode()));
}

Result Dat(std::string_view inner, ExpressionScope&) {
  const auto value = ReadDateTime(inner);
  if (!value) return std::nullopt;
  const auto day = RoundToInt32(SerialOf(*value));
  if (!day) return std::nullopt;
  return static_cast<double>(*day);
}

Result Tim(std::string_view inner, ExpressionScope&) {
  const auto value = ReadDateTime(inner);
  if (!value) return std::nullopt;
  return DayFraction(value->time);
}

Result Sec(std::string_view inner, ExpressionScope&) {
  const auto value = ReadDateTime(inner);
  if (!value) return std::nullopt;
  return static_cast<double>(value->time.msecsSinceStartOfDay() / 1000);
}

// --- Functions of the evaluated group ---

Result Sin(double v) { return std::sin(v * kRadiansPerDegree); }
Result Cos(double v) { return std::cos(v * kRadiansPerDegree); }
Result Tan(double v) { return std::tan(v * kRadiansPerDegree); }

Result Cot(double v) {
  const double tangent = std::tan(v * kRadiansPerDegree);
  if (tangent == 0) return std::nullopt;
  return 1 / tangent;
}

// Arcsine and arccosine through the arctangent; at -1 and 1 they take the limits
// (90 degrees, 180 degrees, ...) where the quotient would divide by zero.
Result Asn(double v) {
  if (std::fabs(v) == 1) return 90 * v;
  if (std::fabs(v) > 1) return std::nullopt;
  return std::atan(v / std::sqrt(1 - v * v)) / kRadiansPerDegree;
}

Result Acs(double v) {
  if (v == 1) return 0.0;
  if (v == -1) return 180.0;
  if (std::fabs(v) > 1) return std::nullopt;
  return (std::atan(-v / std::sqrt(1 - v * v)) + 2 * std::atan(1.0)) / kRadiansPerDegree;
}

Result Atn(double v) { return std::atan(v) / kRadiansPerDegree; }

// e^v and e^-v; nothing when either overflows.
std::optional<std::array<double, 2>> ExpPair(double v) {
  const double up = std::exp(v);
  const double down = std::exp(-v);
  if (!std::isfinite(up) || !std::isfinite(down)) return std::nullopt;
  return std::array<double, 2>{up, down};
}

Result Hsn(double v) {
  const auto e = ExpPair(v);
  if (!e) return std::nullopt;
  return ((*e)[0] - (*e)[1]) / 2;
}

Result Hcs(double v) {
  const auto e = ExpPair(v);
  if (!e) return std::nullopt;
  return ((*e)[0] + (*e)[1]) / 2;
}

Result Htn(double v) {
  const auto e = ExpPair(v);
  if (!e) return std::nullopt;
  return ((*e)[0] - (*e)[1]) / ((*e)[0] + (*e)[1]);
}

Result Hct(double v) {
  const auto e = ExpPair(v);
  if (!e || (*e)[0] == (*e)[1]) return std::nullopt;
  return ((*e)[0] + (*e)[1]) / ((*e)[0] - (*e)[1]);
}

Result Sqr(double v) {
  if (v < 0) return std::nullopt;
  return std::sqrt(v);
}

Result Sq3(double v) {
  if (v < 0) return std::nullopt;
  return std::pow(v, 1.0 / 3);
}

Result Log(double v) {
  if (v <= 0) return std::nullopt;
  return std::log(v);
}

Result Lgd(double v) {
  if (v <= 0) return std::nullopt;
  return std::log(v) / std::log(10.0);
}

Result Exp(double v) { return std::exp(v); }
Result Sgn(double v) { return Sign(v); }
Result Dec(double v) { return (std::fabs(v) - std::floor(std::fabs(v))) * Sign(v); }

Result Int(double v) {
  const auto whole = RoundToInt32(v);
  if (!whole) return std::nullopt;
  return static_cast<double>(*whole);
}

Result Rdn(double v) { return std::trunc(v + 0.5 * Sign(v)); }
Result Fix(double v) { return std::trunc(v); }
Result Frc(double v) { return std::floor(v); }

Result Not(double v) {
  const auto whole = RoundToInt32(v);
  if (!whole) return std::nullopt;
  return static_cast<double>(~*whole);
}

Result Rnd(double v) { return RandomFraction() * v; }

Result Abs(double v) { return std::fabs(v); }

// The leading number of the unevaluated text, "." its only decimal separator: the
// number ends before a "," or "'".
Result Val(double, std::string_view inner) {
  return StrToNumber(inner.substr(0, inner.find_first_of(",'")));
}

Result Bin(double, std::string_view inner) {
  const size_t first = inner.find_first_not_of(' ');
  const std::string_view digits =
      first == std::string_view::npos
          ? std::string_view()
          : inner.substr(first, inner.find_last_not_of(' ') + 1 - first);
  double value = 0;
  for (const char digit : digits) value = value * 2 + (digit == '1' ? 1 : 0);
  return value;
}

// --- List functions ---

// x;lo;hi: lo and hi are numbers as written, not expressions.
Result Rng(double x, const std::vector<std::string_view>& arguments, ExpressionScope&) {
  if (arguments.size() < 3 || !IsNumeric(arguments[1]) || !IsNumeric(arguments[2])) {
    return std::nullopt;
  }
  return StrToNumber(arguments[1]) <= x && x <= StrToNumber(arguments[2]) ? 1.0 : 0.0;
}

template <bool kMinimum>
Result Extreme(double first, const std::vector<std::string_view>& arguments,
               ExpressionScope& scope) {
  double result = first;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const double value = scope.Evaluate(arguments[i]);
    if (kMinimum ? value < result : value > result) result = value;
  }
  return result;
}

// The first two arguments as whole numbers; a missing second one counts 0.
std::optional<std::array<int32_t, 2>> TwoWholeNumbers(
    double first, const std::vector<std::string_view>& arguments, ExpressionScope& scope) {
  const auto a = RoundToInt32(first);
  const auto b = RoundToInt32(arguments.size() > 1 ? scope.Evaluate(arguments[1]) : 0);
  if (!a || !b) return std::nullopt;
  return std::array<int32_t, 2>{*a, *b};
}

Result Ggt(double first, const std::vector<std::string_view>& arguments, ExpressionScope& scope) {
  const auto pair = TwoWholeNumbers(first, arguments, scope);
  if (!pair) return std::nullopt;
  return static_cast<double>(GGT((*pair)[0], (*pair)[1]));
}

Result Kgv(double first, const std::vector<std::string_view>& arguments, ExpressionScope& scope) {
  const auto pair = TwoWholeNumbers(first, arguments, scope);
  if (!pair) return std::nullopt;
  const auto multiple = KGV((*pair)[0], (*pair)[1]);
  if (!multiple) return std::nullopt;
  return static_cast<double>(*multiple);
}

constexpr ExpressionFunction kFunctions[] = {
    {"RGB", OnRawText<Rgb>},
    {"LEN", OnRawText<Len>},
    {"ASC", OnRawText<Asc>},
    {"UNI", OnRawText<Uni>},
    {"DAT", OnRawText<Dat>},
    {"TIM", OnRawText<Tim>},
    {"SEC", OnRawText<Sec>},
    {"SIN", OnValue<Sin>},
    {"COS", OnValue<Cos>},
    {"TAN", OnValue<Tan>},
    {"COT", OnValue<Cot>},
    {"ASN", OnValue<Asn>},
    {"ACS", OnValue<Acs>},
    {"ATN", OnValue<Atn>},
    {"HSN", OnValue<Hsn>},
    {"HCS", OnValue<Hcs>},
    {"HTN", OnValue<Htn>},
    {"HCT", OnValue<Hct>},
    {"SQR", OnValue<Sqr>},
    {"SQ3", OnValue<Sq3>},
    {"LOG", OnValue<Log>},
    {"LGD", OnValue<Lgd>},
    {"EXP", OnValue<Exp>},
    {"SGN", OnValue<Sgn>},
    {"DEC", OnValue<Dec>},
    {"INT", OnValue<Int>},
    {"RDN", OnValue<Rdn>},
    {"FIX", OnValue<Fix>},
    {"FRC", OnValue<Frc>},
    {"NOT", OnValue<Not>},
    {"RND", OnValue<Rnd>},
    {"ABS", OnValue<Abs>},
    {"VAL", OnValueAndText<Val>},
    {"BIN", OnValueAndText<Bin>},
    {"RNG", OnArguments<Rng>},
    {"MIN", OnArguments<Extreme<true>>},
    {"MAX", OnArguments<Extreme<false>>},
    {"GGT", OnArguments<Ggt>},
    {"KGV", OnArguments<Kgv>},
};

}  // namespace

const ExpressionFunction* FindExpressionFunction(std::string_view name) {
  for (const ExpressionFunction& function : kFunctions) {
    if (function.name == name) return &function;
  }
  return nullptr;
}

double ApplyExpressionFunction(const ExpressionFunction& function, std::string_view inner,
                               ExpressionScope& scope) {
  return function.apply(inner, scope);
}

int32_t GGT(int32_t a, int32_t b) {
  // The remainder takes the sign of the divisor (a - floor(a / b) * b).
  int64_t x = a;
  int64_t y = b;
  while (y != 0) {
    int64_t remainder = x % y;
    if (remainder != 0 && (remainder < 0) != (y < 0)) remainder += y;
    x = y;
    y = remainder;
  }
  return static_cast<int32_t>(x);
}

std::optional<int32_t> KGV(int32_t a, int32_t b) {
  const int64_t product = static_cast<int64_t>(a) * b;
  const int32_t divisor = GGT(a, b);
  if (product < INT32_MIN || product > INT32_MAX || divisor == 0) return std::nullopt;
  const int64_t multiple = product / divisor;
  if (multiple < INT32_MIN || multiple > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(multiple);
}

}  // namespace qz
