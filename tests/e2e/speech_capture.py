#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in speech server: answers speech-dispatcher's SSIP protocol on a Unix socket and
writes what its clients ask to be spoken, one line each, with the moment it came:

  <seconds since the epoch> speak <text>      (a message, its lines joined by spaces; Orca's
                                               echo of a key pressed comes as one too)
  <seconds since the epoch> char|key <name>   (a character or a key spelled by name)
  <seconds since the epoch> cancel

  speech_capture.py SOCKET LOG

Nothing is synthesized, so nothing can hang on a sound device, and the log is written as each
message arrives. SSML is written as the words it speaks. It runs until killed.
"""
import html
import os
import re
import socket
import sys
import threading
import time

END_OF_DATA = b"\r\n.\r\n"


class Session(threading.Thread):
    """One client's connection: SSIP commands a line each, SPEAK followed by its data."""

    next_message = 1
    lock = threading.Lock()

    def __init__(self, conn, log, client_id):
        super().__init__(daemon=True)
        self.conn = conn
        self.log = log
        self.client_id = client_id
        self.buffer = b""

    def write(self, what):
        with Session.lock:
            self.log.write("%.3f %s\n" % (time.time(), what))
            self.log.flush()

    def reply(self, code, text, data=()):
        lines = ["%d-%s" % (code, d) for d in data] + ["%d %s" % (code, text)]
        self.conn.sendall("".join(line + "\r\n" for line in lines).encode("utf-8"))

    def queued(self):
        with Session.lock:
            number = Session.next_message
            Session.next_message += 1
        self.reply(225, "OK MESSAGE QUEUED", [str(number)])

    def read_until(self, marker):
        while marker not in self.buffer:
            chunk = self.conn.recv(4096)
            if not chunk:
                raise EOFError
            self.buffer += chunk
        found, self.buffer = self.buffer.split(marker, 1)
        return found

    def run(self):
        try:
            while True:
                line = self.read_until(b"\r\n").decode("utf-8", "replace")
                self.command(line)
        except (EOFError, OSError):
            pass
        finally:
            self.conn.close()

    def command(self, line):
        words = line.split(" ")
        verb = words[0].upper()
        if verb == "SPEAK":
            self.reply(230, "OK RECEIVING DATA")
            # The data may end at once ("." alone on the first line) or after some lines.
            self.buffer = b"\r\n" + self.buffer
            data = self.read_until(END_OF_DATA).decode("utf-8", "replace")
            text = " ".join(l[1:] if l.startswith("..") else l for l in data.split("\r\n"))
            # Orca sends SSML: the words without their marks.
            text = html.unescape(re.sub(r"<[^>]*>", "", text)).replace("\ue000", "")
            self.write("speak " + " ".join(text.split()))
            self.queued()
        elif verb in ("CHAR", "KEY"):
            self.write(verb.lower() + " " + " ".join(words[1:]))
            self.queued()
        elif verb in ("CANCEL", "STOP"):
            self.write("cancel")
            self.reply(210, "OK CANCELED")
        elif verb == "HISTORY":
            self.reply(245, "OK CLIENT ID SENT", [str(self.client_id)])
        elif verb == "LIST" and words[1:2] == ["OUTPUT_MODULES"]:
            self.reply(250, "OK MODULE LIST SENT", ["capture"])
        elif verb == "LIST" and words[1:2] == ["SYNTHESIS_VOICES"]:
            self.reply(249, "OK VOICE LIST SENT", ["german\tde\tnone"])
        elif verb == "LIST":
            self.reply(249, "OK VOICE LIST SENT", ["MALE1"])
        elif verb == "GET":
            self.reply(251, "OK GET RETURNED", ["0"])
        elif verb == "QUIT":
            self.reply(231, "HAPPY HACKING")
            raise EOFError
        else:
            self.reply(200, "OK")


def main(socket_path, log_path):
    if os.path.exists(socket_path):
        os.unlink(socket_path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(socket_path)
    server.listen(8)
    with open(log_path, "a", encoding="utf-8") as log:
        client_id = 1
        while True:
            conn, _ = server.accept()
            Session(conn, log, client_id).start()
            client_id += 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
