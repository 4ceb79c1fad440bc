"""The one helper the examples share: run a call and print it with its result."""


def step(label, call):
    """Runs one call and prints it with its result; an SDK error is printed, not raised."""
    import corvane_sdk_bindings as sdk  # imported here: run_demo.py reads the examples' scripts

    print(f"-> {label}")
    try:
        result = call()
    except sdk.CorvaneSdkError as error:
        print(f"   error: {error}")
        return None
    print(f"   <- {result!r}")
    return result
