"""An X server that accepts connections on TCP and never answers, as a hung one does: at the
first display number from the one given whose port (6000 + number) is free on 127.0.0.1. It
prints that number, then holds every connection open until it is ended."""
import socket
import sys

listener = socket.socket()
for number in range(int(sys.argv[1]), int(sys.argv[1]) + 100):
    try:
        listener.bind(("127.0.0.1", 6000 + number))
        break
    except OSError:
        pass
listener.listen(64)
print(number, flush=True)
accepted = []
while True:
    accepted.append(listener.accept()[0])
