"""Shows the Kemdial window once and prints the description it returns.

Run it as `python3 host.py` with the kemdial module installed (Debian package python3-kemdial;
from an install tree under another prefix, PYTHONPATH=PREFIX/lib/python3/dist-packages)."""
import kemdial

# A str: print writes it in the terminal's encoding. Call show() from one thread, the first
# caller's: from any other (a worker of threading or concurrent.futures) it shows no window
# and returns the previous description.
print(kemdial.show())
