#include "interpreter/category_dispatch.h"

#include <exception>

#include "interpreter/services.h"

namespace qz {
namespace {

CategoryQuery QueryFor(const Reference& ref) {
  CategoryQuery query;
  query.category = ref.category;
  query.index = ref.index;
  query.property = ref.property;
  query.args = ref.args;
  query.upperArgs = ref.upperArgs;
  query.reference = ref.reference;
  query.upperReference = ref.upperReference;
  query.query = ref.query;
  query.preset = ref.upperReference;
  return query;
}

// The answer of a neighbour; a failing one gives none.
template <class Ask>
std::string Quietly(Ask ask) {
  try {
    return ask();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

Answer DispatchCategory(Reference& ref, std::string& value) {
  const Services& services = Svc();
  const auto reader = services.categories.find(ref.category);
  if (reader == services.categories.end()) return Answer::kPass;
  CategoryQuery query = QueryFor(ref);
  value = Quietly([&] { return reader->second(query); });
  return value.empty() ? Answer::kKeywords : Answer::kValue;
}

Answer AskLastResort(Reference& ref, std::string& value) {
  const Services& services = Svc();
  value = Quietly([&] { return services.PluginDoSubst(ref.name, ref.args, ref.query); });
  if (value.empty() && !ref.query) {
    value = Quietly([&] {
      return services.ExtensionDoSubst(ref.category, ref.index, ref.property, ref.reference,
                                       ref.query);
    });
  }
  return value.empty() ? Answer::kPass : Answer::kValue;
}

}  // namespace qz
