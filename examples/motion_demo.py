"""A first Python program on the motion client: change the mode, walk, turn the head, ask for the
mode and the status, and open and close a gripper, printing each call and what came back.

Run it beside the robot's services (or the fake robot service, see run_demo.py):

    PYTHONPATH=build/python python3 examples/motion_demo.py [--startup-wait SECONDS]

It stops at the first call that fails, with exit status 1.
"""

import argparse
import sys

from demo_step import step  # first: it explains a module that cannot be imported

import corvane_sdk_bindings as sdk
from corvane_sdk_bindings import GripperCommand, GripperMode, Hand, RobotMode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--startup-wait", type=float, default=0.5,
                        help="seconds to let DDS discovery find the robot before the first call")
    args = parser.parse_args()

    client = sdk.CorvaneClient(startup_wait_sec=args.startup_wait)

    step("change_mode(RobotMode.PREPARE)", lambda: client.change_mode(RobotMode.PREPARE))
    step("change_mode(RobotMode.WALKING)", lambda: client.change_mode(RobotMode.WALKING))
    step("move_robot(vx=0.3, vy=0.0, vyaw=0.1)", lambda: client.move_robot(0.3, 0.0, 0.1))
    step("rotate_head(pitch=0.2, yaw=-0.4)", lambda: client.rotate_head(0.2, -0.4))
    step("move_robot(0, 0, 0)  # stop walking", lambda: client.move_robot(0, 0, 0))

    mode = step("get_mode()", client.get_mode)
    print(f"   mode {mode.mode} is {mode.mode_enum()!r}")
    status = step("get_status()", client.get_status)
    print(f"   body control {status.current_body_control_enum()!r}, "
          f"actions {status.current_actions_enum()!r}")

    # Grippers are driven by samples on their own topic: nothing comes back but success.
    step("publish_gripper(Hand.LEFT, GripperMode.POSITION, 1000, None)  # close, default speed",
         lambda: client.publish_gripper(Hand.LEFT, GripperMode.POSITION, 1000, None))
    step("publish_gripper_command(GripperCommand.open(Hand.LEFT))",
         lambda: client.publish_gripper_command(GripperCommand.open(Hand.LEFT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
