/*
 * Adds the motion area's Python classes to the module: the enumeration classes, device info, the
 * gripper command, geometry, the gripper and finger parameters, the custom model classes, the
 * motion replies and the motion client, all in one add_classes call whose result is returned.
 */
#include "bindings/src/client/corvane/register.hpp"

#include "bindings/src/client/corvane/corvane_client.hpp"
#include "bindings/src/client/corvane/custom_model.hpp"
#include "bindings/src/client/corvane/device_info.hpp"
#include "bindings/src/client/corvane/geometry.hpp"
#include "bindings/src/client/corvane/gripper.hpp"
#include "bindings/src/client/corvane/motion_enums.hpp"
#include "bindings/src/client/corvane/motion_replies.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::corvane {
// The order is the order of the names in __all__. The motion client class goes last, once it
// exists.
py::PyResult<void> register_(PyObject* module) {
  // The classes form one template argument pack, so a new class needs both an entry here and its
  // header included above. The module pointer is passed on untouched, and add_classes' result goes
  // back to the caller unchanged.
  return py::add_classes<PyRobotMode, PyHand, PyGripperMode, PyHandAction, PyFrame,
                         PyGripperControlMode, PyCorvaneHandType, PyDanceId, PyWholeBodyDanceId,
                         PyVisualKickVersion, PyGaitType, PyGetUpVersion, PyDeviceInfoKind,
                         PyDeviceInfo, PyJointOrder, PyBodyControl, PyAction, PyGripperCommand,
                         PyPosition, PyOrientation, PyPosture, PyQuaternion, PyTransform,
                         PyGripperMotionParameter, PyDexterousFingerParameter, PyCustomModelParams,
                         PyCustomModel, PyCustomTrainedTraj, PyGetModeResponse, PyGetStatusResponse,
                         PyGetRobotInfoResponse, PyLoadCustomTrainedTrajResponse, PyCorvaneClient>(
      module);
}

}  // namespace corvane_sdk_bindings::client::corvane
