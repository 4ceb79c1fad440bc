"""Perception and peripherals from Python: set the LED colours, list the cameras, switch the vision
service on and read what it detects, and set and read the camera mode, printing each call and what
came back.

Run it beside the robot's services (or the fake robot service, see run_demo.py):

    PYTHONPATH=build/python python3 examples/perception_demo.py [--startup-wait SECONDS]

It stops at the first call that fails, with exit status 1.
"""

import argparse
import sys

from demo_step import step  # first: it explains a module that cannot be imported

import corvane_sdk_bindings as sdk
from corvane_sdk_bindings import CameraSetMode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--startup-wait", type=float, default=0.5,
                        help="seconds to let DDS discovery find the robot before the first call")
    args = parser.parse_args()
    wait = args.startup_wait

    leds = sdk.LightControlClient(startup_wait_sec=wait)
    step("set_led_light_color(0, 128, 255)", lambda: leds.set_led_light_color(0, 128, 255))
    step("set_led_light_colors([(255, 0, 0), (0, 255, 0), (0, 0, 255)])",
         lambda: leds.set_led_light_colors([(255, 0, 0), (0, 255, 0), (0, 0, 255)]))
    step("stop_led_light_control()", leds.stop_led_light_control)

    cameras = step("get_cameras()", sdk.CameraClient(startup_wait_sec=wait).get_cameras)
    print(f"   kind is CAMERA: {cameras.kind == sdk.DeviceInfoKind.CAMERA}, body {cameras.body}")

    vision = sdk.VisionClient(startup_wait_sec=wait)
    step("start_vision_service(True, True, False)",
         lambda: vision.start_vision_service(True, True, False))
    for d in step("get_detection_object()", vision.get_detection_object):
        print(f"   {d.tag}: box ({d.xmin}, {d.ymin})-({d.xmax}, {d.ymax}), "
              f"confidence {d.conf:.2f}, position {[round(p, 3) for p in d.position]}, "
              f"mean colour {d.rgb_mean}")
    step("get_detection_object_with_ratio(0.5)", lambda: vision.get_detection_object_with_ratio(0.5))
    step("stop_vision_service()", vision.stop_vision_service)

    camera_mode = sdk.VexaCameraClient(startup_wait_sec=wait)
    step("change_mode(CameraSetMode.CAMERA_MODE_HIGH_RESOLUTION_ENABLE)",
         lambda: camera_mode.change_mode(CameraSetMode.CAMERA_MODE_HIGH_RESOLUTION_ENABLE))
    status = step("get_status()", camera_mode.get_status)
    print(f"   status {status.status} is {status.status_enum()!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
