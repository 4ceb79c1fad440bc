#include "bindings/src/lib/interpreter_exit.hpp"

#include <vector>

#include "bindings/src/lib/py/python.hpp"
#include "sdk/src/dds/domain.hpp"

namespace corvane_sdk_bindings {

void release_client(std::shared_ptr<const void> handle) {
  if (!_Py_IsFinalizing()) return;
  // Never destroyed, and only touched under the interpreter lock, which dealloc holds. A client
  // kept here only loses its entities when the SDK's exit handler runs; its object is never
  // destroyed.
  static auto* kept = new std::vector<std::shared_ptr<const void>>;
  kept->push_back(std::move(handle));
}

void end_sdk_with_interpreter() {
  // The interpreter keeps 32 such functions at most; without a free place, the handler still runs
  // at exit(), as before.
  static const bool registered = Py_AtExit(corvane_sdk::dds::delete_process_participants) == 0;
  (void)registered;
}

}  // namespace corvane_sdk_bindings
