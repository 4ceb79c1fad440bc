"""A fake robot script for every topic of the audio service, "rt/corvane/audio/<name>".

Every topic answers {"ret_code":0} unless the test gives its own reply steps (the step keys of
tools/fake_robot/script.hpp); register_client answers with the client id "A1"::

    with FakeRobot(audio_script({"get_doa_angle": [reply({"ret_code": 0, "angle_deg": 5})]})) as r:
        ...
        [request] = audio_requests(r, "get_doa_angle")
"""

from __future__ import annotations

import json
from typing import Any, Optional

TOPICS = [
    "register_client", "init_player", "start_player", "pause_player", "stop_player",
    "reset_player", "destroy_player", "set_volume", "get_player_info", "send_pcm_data",
    "init_recorder", "start_recorder", "pause_recorder", "stop_recorder", "destroy_recorder",
    "get_recorder_info", "get_doa_angle", "set_system_volume", "get_system_volume",
    "set_system_mute", "get_system_mute", "init_capture_stream", "start_capture_stream",
    "pause_capture_stream", "stop_capture_stream", "destroy_capture_stream",
    "get_capture_stream_info", "get_devices", "start_bluetooth_scan", "stop_bluetooth_scan",
    "get_bluetooth_devices", "connect_bluetooth_device", "disconnect_bluetooth_device",
    "forget_bluetooth_device",
]

CLIENT_ID = "A1"


def topic(name: str) -> str:
    return "rt/corvane/audio/" + name


def reply(body: Any, **step: Any) -> dict:
    """One reply step whose body is `body` (a dict or list as compact JSON, a str as it is)."""
    text = body if isinstance(body, str) else json.dumps(body, separators=(",", ":"))
    return {"body": text, **step}


def audio_script(steps: Optional[dict[str, list]] = None) -> dict:
    steps = steps or {}
    services = {}
    for name in TOPICS:
        default = ([reply({"ret_code": 0, "client_id": CLIENT_ID})] if name == "register_client"
                   else [reply({"ret_code": 0})])
        services[topic(name)] = {"*": steps.get(name, default)}
    unknown = set(steps) - set(TOPICS)
    assert not unknown, f"not audio topics: {unknown}"
    return {"services": services}


def audio_requests(robot, name: Optional[str] = None) -> list[dict]:
    """The requests the service received on one audio topic, or on all of them, in order."""
    if name is not None:
        return robot.requests(topic(name) + "Req")
    prefix = topic("")
    return [r for r in robot.requests() if r["topic"].startswith(prefix)]
