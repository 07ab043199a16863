namespace kelvex {}
