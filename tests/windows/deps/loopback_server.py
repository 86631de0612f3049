# Serves a folder on 127.0.0.1 to the Windows check programs, over http and over https with a
# certificate nobody trusts, and writes the two ports ("HTTP HTTPS") into a file once listening.
#   python3 loopback_server.py FOLDER PORT-FILE CERTIFICATE KEY
import functools
import http.server
import os
import ssl
import sys
import threading

folder, port_file, certificate, key = sys.argv[1:5]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
secure = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
secure.socket = context.wrap_socket(secure.socket, server_side=True)

with open(port_file + ".new", "w") as ports:
    ports.write(f"{plain.server_address[1]} {secure.server_address[1]}\n")
os.rename(port_file + ".new", port_file)
threading.Thread(target=secure.serve_forever, daemon=True).start()
plain.serve_forever()
