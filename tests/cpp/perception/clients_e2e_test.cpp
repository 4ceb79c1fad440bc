// The five perception and peripheral SDK clients against the fake robot service: each runs on its
// own thread with its own client at the same time as the others, sends exactly its requests on
// its own topic and gets its own replies; clients made and dropped in a loop leave no thread or
// socket behind.
#include <gtest/gtest.h>

#include <dirent.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sdk/src/client/camera/camera_client.hpp"
#include "sdk/src/client/handeye_calib/handeye_calib_client.hpp"
#include "sdk/src/client/light_control/light_control_client.hpp"
#include "sdk/src/client/vexa_camera/vexa_camera_client.hpp"
#include "sdk/src/client/vision/vision_client.hpp"
#include "sdk/src/json/writer.hpp"
#include "tests/cpp/dds/e2e_support.hpp"

namespace {

using corvane_test::FakeRobot;
using dds_e2e::kStartupWait;
namespace client = corvane_sdk::client;

// Replies are keyed by topic base, then by api_id as a string; the light-control topic has one
// entry under "*" instead. The 3104 body is an array, and handeye_round expects apply_result to
// read "/calib.yaml" from its second element. The 3002 object is a single detection in its
// eight-element array form.
constexpr const char* kScript = R"({"services": {
  "rt/HandEyeCalibApiTopic": {
    "3102": [{"body": "{\"status\":\"running\",\"progress\":0.5}"}],
    "3103": [{"body": "{\"result\":{\"rms_px\":0.42}}"}],
    "3104": [{"body": "[\"applied\",\"/calib.yaml\"]"}]},
  "rt/VisionApiTopic": {
    "3002": [{"body": "{\"objects\":[[1,2,3,4,[0.5],\"cup\",0.9,[7]]]}"}]},
  "rt/CameraApiTopic": {"3100": [{"body": "{\"cameras\":[\"head\"]}"}]},
  "rt/VexaCameraControl": {"5002": [{"body": "{\"status\":1}"}]},
  "rt/LightControlApiTopic": {"*": [{"body": "{}"}]}
}})";

// The defaulted == lets whole recorded sequences be compared with EXPECT_EQ, with header and body
// both counting.
struct Request {
  std::string header, body;
  bool operator==(const Request&) const = default;
};

// Collects the header and body texts of each request the fake robot recorded on the topic, in
// recorded order, for comparison against an exact sequence.
std::vector<Request> requests_on(const FakeRobot& robot, const std::string& topic) {
  std::vector<Request> out;
  for (const auto& r : robot.records("request", topic)) {
    out.push_back({FakeRobot::text(r, "header"), FakeRobot::text(r, "body")});
  }
  return out;
}

// Throws instead of asserting because it runs on worker threads, where run_rounds turns the
// exception's text into that thread's failure.
template <class Client>
Client make() {
  auto made = Client::with_startup_wait(kStartupWait);
  if (!made) throw std::runtime_error(made.error().display());
  return std::move(*made);
}

// One round of every operation of a client, checking each reply: "" or the failing operation
// (gtest assertions are not made off the main thread).
std::string handeye_round(const client::handeye_calib::HandEyeCalibClient& c) {
  if (!c.start_calibration({false, 0.025})) return "start";
  if (!c.stop_calibration()) return "stop";
  auto status = c.get_status();
  if (!status || status->status != "running" || status->progress != 0.5) return "status";
  auto result = c.get_result();
  // The scripted 3103 body carries only result.rms_px, so 0.42 here depends on the client filling
  // reprojection_error_px from it.
  if (!result || result->reprojection_error_px != 0.42) return "result";
  auto applied = c.apply_result();
  if (!applied || applied->applied_path != "/calib.yaml") return "apply";
  return "";
}

std::string vision_round(const client::vision::VisionClient& c) {
  if (!c.start_vision_service(true, false, true)) return "start";
  if (!c.stop_vision_service()) return "stop";
  // Both calls send api_id 3002, the first with the default focus ratio 0.33 and the second with
  // 0.5. The same scripted body must yield one "cup" each time.
  for (auto found : {c.get_detection_object(), c.get_detection_object_with_ratio(0.5f)}) {
    if (!found || found->size() != 1 || (*found)[0].tag != "cup") return "detections";
  }
  return "";
}

std::string camera_round(const client::camera::CameraClient& c) {
  auto info = c.get_cameras();
  // The body is written back to text and compared byte for byte with the scripted reply.
  if (!info || info->kind != corvane_sdk::types::DeviceInfoKind::CAMERA ||
      corvane_sdk::json::to_string(info->body) != R"({"cameras":["head"]})") {
    return "cameras";
  }
  return "";
}

std::string vexa_round(const client::vexa_camera::VexaCameraClient& c) {
  if (!c.change_mode(2)) return "mode";
  auto status = c.get_status();
  if (!status || status->status != 1) return "status";
  return "";
}

std::string light_round(const client::light_control::LightControlClient& c) {
  const client::light_control::SetLedLightColorParameter colors[] = {{255, 0, 0}, {0, 0, 255}};
  // 16 is the blue channel, as the expected body {"r":255,"g":0,"b":16} shows.
  if (!c.set_led_light_color(255, 0, 16)) return "color";
  if (!c.set_led_light_colors(colors)) return "colors";
  if (!c.stop_led_light_control()) return "stop";
  return "";
}

// Each thread builds its own client inside the thread, so construction also runs concurrently. The
// loop stops at the first failing round. failure belongs to that thread alone and is read only
// after join.
template <class Client, class F>
std::thread run_rounds(int rounds, F round, std::string& failure) {
  return std::thread([rounds, round, &failure] {
    try {
      const Client c = make<Client>();
      for (int i = 0; i < rounds && failure.empty(); ++i)
        failure = round(c);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  });
}

template <class T>
std::vector<T> repeated(const std::vector<T>& one, int times) {
  std::vector<T> out;
  for (int i = 0; i < times; ++i)
    out.insert(out.end(), one.begin(), one.end());
  return out;
}

TEST(PerceptionClients, FiveClientsOnFiveThreadsEachGetTheirOwnReplies) {
  auto robot = FakeRobot::start(kScript);
  ASSERT_TRUE(robot) << robot.error();
  constexpr int kRounds = 10;
  std::string failures[5];
  std::thread threads[] = {
      run_rounds<client::handeye_calib::HandEyeCalibClient>(kRounds, handeye_round, failures[0]),
      run_rounds<client::vision::VisionClient>(kRounds, vision_round, failures[1]),
      run_rounds<client::camera::CameraClient>(kRounds, camera_round, failures[2]),
      run_rounds<client::vexa_camera::VexaCameraClient>(kRounds, vexa_round, failures[3]),
      run_rounds<client::light_control::LightControlClient>(kRounds, light_round, failures[4]),
  };
  for (auto& t : threads)
    t.join();
  for (const auto& f : failures)
    EXPECT_EQ(f, "");

  // Exactly the requests of each client, in its order, on its own topic.
  const std::vector<Request> handeye = {
      {R"({"api_id":3100})", R"({"publish_feedback":false,"square_size_m":0.025})"},
      {R"({"api_id":3101})", ""},
      {R"({"api_id":3102})", ""},
      {R"({"api_id":3103})", ""},
      {R"({"api_id":3104})", ""}};
  // stop_vision_service sends "{}" where the hand-eye stop sends an empty body; 3002 appears
  // twice, once for each detection call.
  const std::vector<Request> vision = {
      {R"({"api_id":3000})",
       R"({"enable_position":true,"enable_color":false,"enable_face_detection":true})"},
      {R"({"api_id":3001})", "{}"},
      {R"({"api_id":3002})", R"({"focus_ratio":0.33})"},
      {R"({"api_id":3002})", R"({"focus_ratio":0.5})"}};
  // Camera's 3100 is the same api_id as hand-eye start; only the topic keeps the two apart.
  const std::vector<Request> camera = {{R"({"api_id":3100})", ""}};
  const std::vector<Request> vexa = {{R"({"api_id":5001})", R"({"mode":2})"},
                                     {R"({"api_id":5002})", ""}};
  const std::vector<Request> light = {
      {R"({"api_id":2000})", R"({"r":255,"g":0,"b":16})"},
      {R"({"api_id":2002})", R"({"colors":[{"r":255,"g":0,"b":0},{"r":0,"g":0,"b":255}]})"},
      {R"({"api_id":2001})", ""}};
  // Each client's requests arrive on its base topic with "Req" appended. Ten rounds must give
  // exactly ten copies of its list, in order, with nothing from another client mixed in.
  EXPECT_EQ(requests_on(**robot, "rt/HandEyeCalibApiTopicReq"), repeated(handeye, kRounds));
  EXPECT_EQ(requests_on(**robot, "rt/VisionApiTopicReq"), repeated(vision, kRounds));
  EXPECT_EQ(requests_on(**robot, "rt/CameraApiTopicReq"), repeated(camera, kRounds));
  EXPECT_EQ(requests_on(**robot, "rt/VexaCameraControlReq"), repeated(vexa, kRounds));
  EXPECT_EQ(requests_on(**robot, "rt/LightControlApiTopicReq"), repeated(light, kRounds));
}

// Counts every directory entry, "." and ".." included, which cancels out because only counts from
// the same directory are compared. A directory that cannot be opened counts as 0.
size_t entries(const char* dir) {
  size_t n = 0;
  if (DIR* d = ::opendir(dir)) {
    while (::readdir(d) != nullptr)
      ++n;
    ::closedir(d);
  }
  return n;
}

// Each client is a temporary destroyed at the end of its statement, so the five are built and torn
// down one after another.
void make_and_drop_all() {
  (void)make<client::handeye_calib::HandEyeCalibClient>();
  (void)make<client::vision::VisionClient>();
  (void)make<client::camera::CameraClient>();
  (void)make<client::vexa_camera::VexaCameraClient>();
  (void)make<client::light_control::LightControlClient>();
}

TEST(PerceptionClients, MakingAndDroppingClientsLeavesNoThreadOrSocket) {
  make_and_drop_all();  // whatever is made once per process is made here
  // On Linux, /proc/self/task has one entry per thread and /proc/self/fd one per open descriptor.
  // Equal counts after ten more cycles mean nothing was left behind.
  const size_t threads = entries("/proc/self/task");
  const size_t fds = entries("/proc/self/fd");
  for (int i = 0; i < 10; ++i)
    make_and_drop_all();
  EXPECT_EQ(entries("/proc/self/task"), threads);
  EXPECT_EQ(entries("/proc/self/fd"), fds);
}

}  // namespace
