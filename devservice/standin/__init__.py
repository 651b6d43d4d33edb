"""Local stand-in of the Talvenor service API (loopback only, development and tests)."""
