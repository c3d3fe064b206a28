#pragma once
// The three-letter functions of expressions, such as SIN(30) or MAX(1;2;3): one
// table of names, each with how it reads its group (the raw group text, the
// evaluated group, or ";"-separated arguments) and what a failure leaves (0 for a
// function of the raw text, else the evaluated group or its first argument).
// Used by the evaluator only.
#include <string_view>

namespace qz {

// What a function may ask of the evaluation it runs in.
class ExpressionScope {
 public:
  virtual ~ExpressionScope() = default;
  // A text evaluated one level deeper in this evaluation.
  virtual double Evaluate(std::string_view text) = 0;
  // A part evaluated as an expression of its own (the colour components); it
  // shares this evaluation's quoted texts unless it holds a double quote itself.
  virtual double EvaluatePart(std::string_view text) = 0;
};

struct ExpressionFunction;

// The function with this name (three characters, upper-cased), or none.
const ExpressionFunction* FindExpressionFunction(std::string_view name);

// The value of a function applied to its group text (the text between the
// parentheses, a quoted text already put back in place of its placeholder).
double ApplyExpressionFunction(const ExpressionFunction& function, std::string_view inner,
                               ExpressionScope& scope);

}  // namespace qz
