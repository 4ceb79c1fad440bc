// embedded_python: a C++ program that uses the SDK itself and embeds the interpreter, as a robot
// application with a Python scripting layer would. It runs its arguments as steps, in order,
// printing one line per step on standard output:
//   py:CODE     runs CODE in the interpreter, initializing one first when none is running
//               (again after `finalize`); CODE prints what the test wants to see, and the
//               step flushes sys.stdout and sys.stderr before the next one
//   finalize    Py_FinalizeEx; prints "finalized <its result>"
//   cpp_new     makes one more of the program's own CorvaneClients (startup wait 0.3 s);
//               prints "cpp client made" or "cpp client: <error>"
//   cpp_call    get_mode on each of the program's clients; prints "cpp get_mode: <mode>" or
//               "cpp get_mode: <error>" for each
//   participants  prints "program participant <guid>" for the participant of the program's SDK,
//               then "other participant <guid>" for each other participant of the process on
//               domain 0 (the module's), in hex as the fake robot service records them
//   pause       prints "PAUSE" and waits for a line on standard input
// Exit status 0 whatever the steps printed, 2 for an unknown step. The module is found through
// PYTHONPATH:
//
//   cd build && PYTHONPATH=python tests/cpp/embedding/embedded_python cpp_new cpp_call
//       'py:import corvane_sdk_bindings' finalize cpp_call  (on one line)
#include "bindings/src/lib/py/python.hpp"

#include <dds/dds.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/src/client/loco/corvane_client.hpp"
#include "sdk/src/dds/domain.hpp"

namespace {

using corvane_sdk::client::loco::CorvaneClient;
using corvane_sdk::types::Duration;

std::string guid_hex(dds_entity_t participant) {
  dds_guid_t guid;
  if (dds_get_guid(participant, &guid) != DDS_RETCODE_OK) return "?";
  std::string out;
  for (unsigned char b : guid.v) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

// The interpreter's sys.stdout is block-buffered when it writes to a pipe, as it does under a test,
// and std::fflush reaches C's streams only: without this, what a step prints would come out at
// Py_FinalizeEx, after the lines of the steps that follow it.
void flush_python_streams() {
  for (const char* name : {"stdout", "stderr"}) {
    PyObject* stream = PySys_GetObject(name);  // borrowed
    if (stream == nullptr || stream == Py_None) continue;
    PyObject* done = PyObject_CallMethod(stream, "flush", nullptr);
    if (done == nullptr) {
      PyErr_Print();
    } else {
      Py_DECREF(done);
    }
  }
}

void print_participants() {
  auto own = corvane_sdk::dds::process_participant(0);
  std::printf("program participant %s\n", own ? guid_hex(*own).c_str() : own.error().c_str());
  dds_entity_t found[8];
  dds_return_t n = dds_lookup_participant(0, found, 8);
  for (dds_return_t i = 0; i < n && i < 8; ++i) {
    if (!own || found[i] != *own) std::printf("other participant %s\n", guid_hex(found[i]).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<CorvaneClient> clients;
  for (int i = 1; i < argc; ++i) {
    std::string_view step = argv[i];
    if (step.starts_with("py:")) {
      if (!Py_IsInitialized()) Py_Initialize();
      PyRun_SimpleString(argv[i] + 3);
      flush_python_streams();
    } else if (step == "finalize") {
      std::printf("finalized %d\n", Py_FinalizeEx());
    } else if (step == "cpp_new") {
      auto made = CorvaneClient::with_startup_wait(Duration::from_millis(300));
      if (made) {
        clients.push_back(std::move(*made));
        std::printf("cpp client made\n");
      } else {
        std::printf("cpp client: %s\n", made.error().display().c_str());
      }
    } else if (step == "cpp_call") {
      for (const auto& client : clients) {
        auto reply = client.get_mode();
        if (reply) {
          std::printf("cpp get_mode: %d\n", int(reply->mode));
        } else {
          std::printf("cpp get_mode: %s\n", reply.error().display().c_str());
        }
      }
    } else if (step == "participants") {
      print_participants();
    } else if (step == "pause") {
      std::printf("PAUSE\n");
      std::fflush(nullptr);
      std::string line;
      std::getline(std::cin, line);
    } else {
      std::fprintf(stderr, "embedded_python: unknown step %s\n", argv[i]);
      return 2;
    }
    std::fflush(nullptr);
  }
  return 0;
}
