"""Shows the Kemdial window once and prints the description it returns.

Run it as `python3 host.py`; libKemdial.so.1 must be where the loader looks (under /usr, or in
a folder on LD_LIBRARY_PATH)."""
import ctypes

kemdial = ctypes.CDLL("libKemdial.so.1")
kemdial.ShowMyDialog.argtypes = []
# Without this, ctypes takes the returned pointer for a C int and cuts it to 32 bits.
kemdial.ShowMyDialog.restype = ctypes.c_char_p

# Make every call on one thread, the first caller's (here the main thread): a call from any
# other thread, such as a worker of threading or concurrent.futures, shows no window and
# returns the previous description, which looks just like a new one.
description = kemdial.ShowMyDialog().decode("cp1251")
print(description)
