// Administration windows.
