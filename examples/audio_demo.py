"""A first Python program on the audio client: register, open a player fed with PCM, send it a
short tone, ask how it is doing, and set and read the system volume, printing each call and what
came back.

Run it beside the robot's services (or the fake robot service, see run_demo.py):

    PYTHONPATH=build/python python3 examples/audio_demo.py [--startup-wait SECONDS]

Every audio operation is a service of its own, so the first call of each operation waits the
startup wait once while DDS discovery finds it. The example stops at the first call that fails,
with exit status 1.
"""

import argparse
import math
import struct
import sys

from demo_step import step  # first: it explains a module that cannot be imported

import corvane_sdk_bindings as sdk
from corvane_sdk_bindings import PlayerInitOptions


def tone(hz=440.0, seconds=0.005, rate=16000):
    """A sine tone as 16-bit little-endian mono PCM."""
    count = int(seconds * rate)
    return b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * hz * i / rate)))
                    for i in range(count))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--startup-wait", type=float, default=0.5,
                        help="seconds to let DDS discovery find each audio service")
    args = parser.parse_args()

    client = sdk.AudioClient(startup_wait_sec=args.startup_wait)
    step("init()", client.init)

    player = step("init_player(PlayerInitOptions.pcm_stream())",
                  lambda: client.init_player(PlayerInitOptions.pcm_stream()))
    session = player.session_id
    print(f"   session_id {session}")
    step(f"start_player({session})", lambda: client.start_player(session))
    pcm = tone()
    step(f"send_pcm_data({session}, <{len(pcm)} bytes: 5 ms of a 440 Hz tone>)",
         lambda: client.send_pcm_data(session, pcm))
    info = step(f"get_player_info({session})", lambda: client.get_player_info(session))
    state = info.state_enum()
    # Audio enumeration members have no text form of their own: find the member's name.
    name = next((n for n in dir(sdk.PlayerState) if getattr(sdk.PlayerState, n) == state),
                "not a PlayerState")
    print(f"   state {info.state} ({name}), played {info.played_bytes} of "
          f"{info.total_bytes} bytes, volume {info.volume:.2f}")
    step(f"stop_player({session})", lambda: client.stop_player(session))
    step(f"destroy_player({session})", lambda: client.destroy_player(session))

    step("set_system_volume(0.6)", lambda: client.set_system_volume(0.6))
    volume = step("get_system_volume()", client.get_system_volume)
    print(f"   system volume {volume:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
