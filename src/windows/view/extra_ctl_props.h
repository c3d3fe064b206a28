#pragma once
// Extra element properties: the properties an element's control does not have,
// kept per script window under "<ID>_<property>" without regard to case. The
// collection is emptied when its window closes; reading a missing key (or on a
// missing or closed window) gives "", writing to a missing or closed window does
// nothing.
#include <map>
#include <string>
#include <string_view>

namespace qz {

class F_View;

class ExtraCtlProps {
 public:
  void Set(std::string_view key, std::string_view value);
  std::string Get(std::string_view key) const;
  void Clear() { values_.clear(); }
  size_t Size() const { return values_.size(); }

 private:
  std::map<std::string, std::string> values_;  // keyed by the upper-case key
};

void SetExtraCtlProp(F_View* window, std::string_view id, std::string_view property,
                     std::string_view value);
std::string GetExtraCtlProp(const F_View* window, std::string_view id, std::string_view property);

}  // namespace qz
