"""A Python host: loads the library at the path given, calls ShowMyDialog once and writes the
description's bytes to standard output."""
import ctypes
import sys

kemdial = ctypes.CDLL(sys.argv[1])
kemdial.ShowMyDialog.argtypes = []
kemdial.ShowMyDialog.restype = ctypes.c_char_p
sys.stdout.buffer.write(kemdial.ShowMyDialog())
