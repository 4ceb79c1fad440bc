/*
 * Builds the text signature that starts each client method's docstring.
 */
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::detail {

// params and defaults are walked in step, so defaults needs at least as many entries as params,
// and an empty default adds no "=". For example, params a and b with defaults "" and "1" give
// "m($self, a, b=1)\n--\n\n".
std::string text_signature(const char* method, std::initializer_list<const char*> params,
                           std::initializer_list<const char*> defaults) {
  std::string doc = std::string(method) + "($self";
  auto d = defaults.begin();
  for (const char* p : params) {
    doc += ", ";
    doc += p;
    if (**d != '\0') {
      doc += '=';
      doc += *d;
    }
    ++d;
  }
  doc += ")\n--\n\n";
  return doc;
}

}  // namespace corvane_sdk_bindings::detail
