"""Command handlers, one module per area; every module here is imported at start."""
