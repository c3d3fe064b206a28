#!/usr/bin/env python3
"""Writes the whole-process workloads: NAME.QZ4 for the program and NAME.tcl,
the same work inside a Tcl proc, for its peer.

    gen.py FOLDER [DIVISOR]

FOLDER receives the scripts, the file the read row reads (lines.txt) and the
one the append row writes (append.txt). DIVISOR (default 1) divides every
loop's count, for runs under a profiler; fib's depth stays, one is one line.

Rows: fib (recursive fib(26) through FUNKTION), calls (FUNKTION.Eins x1e6),
count (x=[x]+1 x1e7), nested (1000x1000 with IF), array (VAR array 30,000
set, then read and summed), text (x1e5 a field split off by its delimiter), one (a one-line
script: start-up), read (1e6 lines read one by one with the DATEI.ENDE test),
append (1e6 appends to a file).
"""
import os
import sys

if len(sys.argv) < 2:
    sys.exit(__doc__)
out = os.path.abspath(sys.argv[1])
divisor = int(sys.argv[2]) if len(sys.argv) > 2 else 1
os.makedirs(out, exist_ok=True)


def n(count):
    return max(1, count // divisor)


def row(cmd, *opts):
    return "\t".join([str(cmd), "0", ""] + list(opts))


def qz(name, rows):
    data = "^B\r\nV81\r\n" + "\r\n".join(rows + [row(5, "C")]) + "\r\n"
    with open(os.path.join(out, f"{name}.QZ4"), "wb") as f:
        f.write(data.encode("cp1252"))


def tcl(name, body, top=""):
    with open(os.path.join(out, f"{name}.tcl"), "w") as f:
        f.write(top + "\nproc main {} {\n" + body + "\n}\nmain\n")


fibn = 26
qz("fib", [row(22, f" [Qz.FUNKTION.Fib {fibn}]", "=x"), row(5, "C"), row(19, " FUNKTION.Fib(n)"),
    row(29, " [n]<2"), row(45, "A[n]"), row(18), row(22, " [n]-1", "=a", "C"), row(22, " [n]-2", "=b", "C"),
    row(45, "A[Qz.FUNKTION.Fib [a]]+[Qz.FUNKTION.Fib [b]]", "B")])
tcl("fib", f"set x [fib {fibn}]",
    "proc fib {n} { if {$n<2} {return $n}; return [expr {[fib [expr {$n-1}]]+[fib [expr {$n-2}]]}] }")

calls = n(1000000)
qz("calls", [row(33, "Zi", "S1", f"E{calls}"), row(22, " [Qz.FUNKTION.Eins [i]]", "=x"), row(34), row(5, "C"),
    row(19, " FUNKTION.Eins(x)"), row(45, "A[x]")])
tcl("calls", f"for {{set i 1}} {{$i<={calls}}} {{incr i}} {{ set x [eins $i] }}", "proc eins {x} { return $x }")

count = n(10000000)
qz("count", [row(22, " 0", "=x"), row(33, "Zi", "S1", f"E{count}"), row(22, " [x]+1", "=x", "C"), row(34)])
tcl("count", f"set x 0; for {{set i 1}} {{$i<={count}}} {{incr i}} {{ set x [expr {{$x+1}}] }}")

outer = n(1000)
qz("nested", [row(22, " 0", "=x"), row(33, "Zi", "S1", f"E{outer}"), row(33, "Zj", "S1", "E1000"),
    row(29, " [j]>500"), row(22, " [x]+1", "=x", "C"), row(18), row(34), row(34)])
tcl("nested", f"set x 0; for {{set i 1}} {{$i<={outer}}} {{incr i}} {{ for {{set j 1}} {{$j<=1000}} {{incr j}} "
    "{ if {$j>500} { set x [expr {$x+1}] } } }")

entries = n(30000)
qz("array", [row(33, "Zi", "S1", f"E{entries}"), row(22, " [i]", "=VAR(a).[i]"), row(34), row(22, " 0", "=s"),
    row(33, "Zi", "S1", f"E{entries}"), row(22, " [s]+[Qz.VAR(a).[i]]", "=s", "C"), row(34)])
tcl("array", f"for {{set i 1}} {{$i<={entries}}} {{incr i}} {{ set a($i) $i }}; set s 0; "
    f"for {{set i 1}} {{$i<={entries}}} {{incr i}} {{ set s [expr {{$s+$a($i)}}] }}")

texts = n(100000)
qz("text", [row(33, "Zi", "S1", f"E{texts}"), row(7, " a;b;[i];d", "=t", "T;", "U", "N3"), row(34)])
tcl("text", f"for {{set i 1}} {{$i<={texts}}} {{incr i}} {{ set t [lindex [split \"a;b;$i;d\" \";\"] 2] }}")

qz("one", [row(22, " 1", "=x")])
tcl("one", "set x 1")

lines = n(1000000)
lines_file = os.path.join(out, "lines.txt")
with open(lines_file, "wb") as f:
    f.write(b"".join(b"Zeile%d\r\n" % i for i in range(lines)))
qz("read", [row(33, "Zi", "S1", f"E{lines}"), row(47, f" {lines_file}", "=z", "N"), row(29, " [Qz.DATEI.ENDE]=0"),
    row(18), row(34)])
tcl("read", f"set f [open {lines_file}]; fconfigure $f -translation crlf; while {{[gets $f z] >= 0}} {{}}; close $f")

appends = n(1000000)
append_file = os.path.join(out, "append.txt")
qz("append", [row(33, "Zi", "S1", f"E{appends}"), row(8, f" {append_file}", "\xaeEine Zeile Text [i]", "A"),
    row(34)])
tcl("append", f"for {{set i 1}} {{$i<={appends}}} {{incr i}} {{ set f [open {append_file} a]; "
    f"puts -nonewline $f \"Eine Zeile Text $i\\r\\n\"; close $f }}")
