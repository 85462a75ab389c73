#!/usr/bin/env python3
"""Writes the seed corpus fuzz/corpus/ in the input format of fuzz_input.cpp.

Each seed is a small script of host answers and requests: sweeps over every
item in states of every value kind, every method under ordinary, aborting,
extreme and refused answers, and the host breaking its contract (requests
out of order, objects of the wrong class, unknown identifiers, null
results). Identifiers are looked up by DD name in items/kit/catalogue.def.
Inputs the fuzzer found are kept beside the seeds under their own names;
this script only rewrites the files named seed-*.
"""
import pathlib
import re
import struct

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"

items = {}  # DD name -> (id, kind)
for line in (root / "items" / "kit" / "catalogue.def").read_text().splitlines():
    m = re.match(r'DD_(BLOCK|VARIABLE|COMMAND|MENU|METHOD|REFRESH|UNIT)(_N)?\(\s*(\d+),\s*(\w+)(?:,\s*"([^"]*)")?', line)
    if m:
        kind, named, ident, cname, text = m.groups()
        items[text if named else cname] = (int(ident), kind)
assert len(items) == 664, len(items)


def ident(name):
    return items[name][0]


def of_kind(kind):
    return sorted(i for i, k in items.values() if k == kind)


u8 = lambda v: struct.pack("<B", v & 0xFF)
i8 = lambda v: struct.pack("<b", v)
u16 = lambda v: struct.pack("<H", v)
i16 = lambda v: struct.pack("<h", v)
i32 = lambda v: struct.pack("<i", v)
i64 = lambda v: struct.pack("<q", v)

# Values.
empty = b"\x00"
def v_int(v): return b"\x01" + i32(v)
def v_long(v): return b"\x02" + i64(v)
def v_double(v): return b"\x03" + struct.pack("<d", v)
def v_bool(v): return b"\x04" + u8(1 if v else 0)
def v_text(t): return b"\x05" + u8(len(t)) + t
EXTREME = {"nan": 0, "-nan": 1, "inf": 2, "-inf": 3, "max": 4, "lowest": 5, "min": 6, "denorm": 7, "-0": 8,
           "int_max+.5": 11, "int_min-.5": 12, "2^31": 13, "2^63": 14, "-2^63": 15, "1e300": 16}
def v_extreme(name): return b"\x06" + u8(EXTREME[name])
def v_small(v): return b"\x07" + i8(v)

# Runtime questions (Question in fuzz_host.h).
ABORT, SELECT, GETINT, RESULT, CALL, ACK, EDIT, STORE = range(8)

# Switches (FuzzSwitches::fromByte).
NULL_REGISTRY, NULL_SINK, NULL_VALUE, NULL_RUNTIME, NULL_BLOCK, ABORT_PENDING, NO_NESTED, DETACH_IN_RUN = (
    1, 2, 4, 8, 16, 32, 64, 128)

# Classes by index into objectKinds (fuzz_input.cpp).
VARIABLE, COMMAND, MENU, METHOD, BLOCK = 0, 1, 2, 4, 12

# Targets.
def own(i): return u8(0) + i16(i)
def as_class(i, c): return u8(1) + i16(i) + u8(c)
again = u8(2)
null = u8(7)
def bare(c): return u8(3) + i16(0) + u8(c)
def wide(i): return u8(16) + i32(i)
def renamed(i, name, kind): return u8(32) + i16(i) + u8(len(name)) + name + u8(kind)

# Operations.
init, register, detach = b"\x00", b"\x01", b"\x02"
def set_value(name, v): return b"\x03" + u16(ident(name)) + v
def set_all(v): return b"\x04" + v
def queue_value(v): return b"\x05" + v
def answer(q, v): return b"\x06" + u8(q) + i32(v)
def switches(bits): return b"\x07" + u8(bits)
def attributes(t, slot=0, ctx=0): return b"\x08" + t + u8(slot) + i32(ctx)
def validity(which, t, ctx=0): return b"\x09" + u8(which) + t + i32(ctx)
def execute(t, arg=0, suppress=False, ctx=0): return b"\x0a" + t + i32(arg) + u8(suppress) + i32(ctx)
def sweep(first, count, what, ctx=0): return b"\x0b" + u16(first) + u8(count - 1) + u8(what) + i32(ctx)
def null_once(n): return b"\x0c" + u16(n)
def throw_once(n): return b"\x0d" + u16(n)
GET_VALUE, GET_BLOCK, GET_REGISTRY = range(3)
def reenter(where, detach, n): return b"\x0e" + u8(where) + u8(1 if detach else 0) + u16(n)
def new_calculator(registered): return b"\x0f\x00" + u8(1 if registered else 0)
def identity(operation, number=0, name=b""): return b"\x0f\x01" + u8(operation) + i32(number) + u8(len(name)) + name
def data_category(nulls, index=0, value=0): return b"\x0f\x02" + u8(nulls) + u16(index) + u16(value)
register_server, unregister_server = b"\x0f\x03", b"\x0f\x04"

ATTRIBUTES, VALIDITY, EXECUTE, BOTH = range(4)

def sweep_all(what, ctx=0):
    return b"".join(sweep(first, min(256, 665 - first), what, ctx) for first in range(1, 665, 256))

def run_methods(**kw):
    return b"".join(execute(own(m), **kw) for m in of_kind("METHOD"))

ready = init + register
seeds = {}

# Every item, in the default state and in states of every value kind.
seeds["sweep-attributes"] = ready + sweep_all(ATTRIBUTES)
seeds["sweep-validity"] = ready + sweep_all(VALIDITY)
for label, value in [("int-1", v_small(1)), ("int-2", v_small(2)), ("int-3", v_small(3)), ("int-4", v_small(4)),
                     ("int-minus-1", v_small(-1)), ("int-47", v_small(47)), ("int-min", v_int(-2**31)),
                     ("int-max", v_int(2**31 - 1)), ("long-min", v_long(-2**63)), ("long-max", v_long(2**63 - 1)),
                     ("double-nan", v_extreme("nan")), ("double-inf", v_extreme("inf")),
                     ("double-minus-inf", v_extreme("-inf")), ("double-max", v_extreme("max")),
                     ("double-2p63", v_extreme("2^63")), ("double-half", v_double(1.5)),
                     ("bool-true", v_bool(True)), ("text", v_text(b"\xe9\x00\xff abc")),
                     ("text-empty", v_text(b"")), ("empty", empty)]:
    seeds["values-" + label] = ready + set_all(value) + sweep_all(BOTH, ctx=3)

# Every method, with ordinary and with hostile answers.
seeds["methods-default"] = ready + sweep(min(of_kind("METHOD")), len(of_kind("METHOD")), EXECUTE)
seeds["methods-abort-pending"] = ready + switches(ABORT_PENDING) + run_methods()
seeds["methods-abort-suppressed"] = ready + switches(ABORT_PENDING) + run_methods(suppress=True, arg=-1)
seeds["methods-unlocked"] = (ready + set_all(v_small(47)) + set_value("manu_relay_number", v_small(4))
                             + set_value("manu_relay_select_relay", v_small(2))
                             + set_value("manu_cleaning_function_enabled", v_small(1))
                             + set_value("manu_s_version_enabled", v_small(1))
                             + set_value("manu_relay_function", v_small(5)) + run_methods(arg=2**31 - 1))
seeds["methods-two-relays"] = (ready + set_value("manu_relay_number", v_small(2))
                               + set_value("manu_alarm_enable_code", v_small(47)) + run_methods())
choices = b"".join(answer(SELECT, v) for v in (-1, 2**31 - 1, -2**31, 7, 1000000))
seeds["methods-extreme-choices"] = (ready + set_all(v_small(47)) + set_value("manu_relay_number", v_small(2))
                                    + choices + choices
                                    + execute(own(ident("method_select_relay")))
                                    + execute(own(ident("method_select_relay_function")))
                                    + set_value("manu_relay_number", v_small(4))
                                    + execute(own(ident("method_select_relay")))
                                    + execute(own(ident("method_select_relay_function"))))
seeds["methods-extreme-answers"] = (ready + b"".join(answer(q, v) for q in (GETINT, RESULT, ACK, EDIT, STORE, CALL)
                                                     for v in (-2**31, 2**31 - 1, -1))
                                    + run_methods())
digits = b"".join(answer(GETINT, ord(c)) for c in "9x0/:")
seeds["methods-computed"] = (ready + digits + execute(own(ident("GetNumericSoftwareRevision")))
                             + answer(GETINT, 1) + answer(GETINT, 2 ** 31 - 1)
                             + execute(own(ident("meth_set_pv_upper_limit")))
                             + answer(GETINT, 0) + execute(own(ident("meth_set_pv_upper_limit_ONLINE"))))
seeds["methods-abort-midway"] = (ready + b"".join(answer(ABORT, v) for v in (0, 0, 1, 0, 1))
                                 + set_all(v_small(47)) + set_value("manu_relay_number", v_small(4)) + run_methods())
seeds["methods-no-nested-runs"] = ready + switches(NO_NESTED) + set_all(v_small(0)) + run_methods()
seeds["methods-detach-during-run"] = (ready + switches(DETACH_IN_RUN)
                                      + execute(own(ident("method_select_relay_function")))
                                      + execute(own(ident("method_reset_general"))) + sweep_all(BOTH))

# The host breaking its contract.
someone = [ident("manu_mode"), ident("block") if "block" in items else of_kind("BLOCK")[0],
           of_kind("COMMAND")[0], of_kind("MENU")[0], of_kind("METHOD")[0], of_kind("REFRESH")[0], of_kind("UNIT")[0]]
every_request = lambda t: attributes(t) + validity(0, t) + validity(1, t) + validity(2, t) + execute(t)
seeds["contract-before-registration"] = (b"".join(every_request(own(i)) for i in someone) + init
                                         + b"".join(every_request(own(i)) for i in someone) + register
                                         + b"".join(every_request(own(i)) for i in someone))
seeds["contract-after-detach"] = ready + detach + b"".join(every_request(own(i)) for i in someone) + register + init \
                                 + b"".join(every_request(own(i)) for i in someone)
seeds["contract-null-and-bare-objects"] = ready + every_request(null) + b"".join(every_request(bare(c)) for c in (
    VARIABLE, COMMAND, MENU, METHOD, BLOCK, 5, 6, 9))
seeds["contract-wrong-class"] = ready + b"".join(every_request(as_class(i, c)) for i in someone for c in (0, 1, 2, 3, 4, 5, 6, 12, 15))
seeds["contract-identifiers"] = ready + b"".join(every_request(wide(i)) for i in (
    -1, 0, 665, 666, 1000, 32767, -32768, 2**31 - 1, -2**31))
seeds["contract-renamed-definitions"] = ready + b"".join(
    every_request(renamed(i, name, k)) for i in someone for name, k in ((b"", 0), (b"\xff\x01x", 4), (b"manu_mode", 2)))
seeds["contract-register-twice"] = ready + register + sweep_all(BOTH) + detach + register
for label, bits in [("registry", NULL_REGISTRY), ("error-sink", NULL_SINK), ("value", NULL_VALUE),
                    ("runtime", NULL_RUNTIME), ("block", NULL_BLOCK)]:
    seeds["host-null-" + label] = (init + switches(bits) + register + switches(0) + register + switches(bits)
                                   + sweep_all(BOTH) + run_methods() + every_request(wide(-1)))

# One null answer at a time, part-way into the registration, a sweep, a method run.
seeds["host-null-once-registration"] = init + b"".join(
    null_once(n) + register + sweep(1, 60, BOTH) for n in (1, 2, 50, 400, 700, 1500, 2000, 2400))
seeds["host-null-once-requests"] = ready + set_all(v_small(47)) + set_value("manu_relay_number", v_small(4)) + b"".join(
    null_once(n) + sweep_all(BOTH) for n in (1, 3, 17)) + b"".join(
    null_once(n) + execute(own(ident("method_select_relay"))) for n in range(1, 12))

# Repeated requests on one object, every slot, values that change mid-request.
seeds["repeat-same-object"] = ready + b"".join(
    attributes(own(i)) + attributes(again, 5) + validity(0, again) + validity(1, again) + validity(2, again)
    + execute(again) + attributes(again, 17) for i in someone)
seeds["every-slot"] = ready + b"".join(attributes(own(i), slot) for i in someone for slot in range(18))
seeds["values-change-mid-request"] = ready + b"".join(
    queue_value(v) for v in (v_small(1), v_small(0), v_extreme("nan"), v_text(b"1"), empty, v_long(1),
                             v_bool(True), v_small(2))) + sweep_all(BOTH)
seeds["contexts"] = ready + sweep_all(BOTH, ctx=-2**31) + sweep_all(EXECUTE, ctx=2**31 - 1)

# The host throwing at one call, part-way into the registration, a sweep, a method run.
seeds["host-throw-once-registration"] = init + b"".join(
    throw_once(n) + register + sweep(1, 60, BOTH) for n in (1, 2, 50, 400, 700, 1500, 2000, 2400))
seeds["host-throw-once-requests"] = ready + set_all(v_small(47)) + set_value("manu_relay_number", v_small(4)) + b"".join(
    throw_once(n) + sweep_all(BOTH) for n in (1, 3, 17)) + b"".join(
    throw_once(n) + execute(own(ident("method_select_relay"))) for n in range(1, 12))

# The host registering again, or detaching, from inside its callbacks.
for label, where in [("get-value", GET_VALUE), ("get-block", GET_BLOCK), ("get-registry", GET_REGISTRY)]:
    seeds["reenter-register-" + label] = (ready + set_all(v_small(47)) + reenter(where, False, 1) + sweep_all(BOTH)
                                          + reenter(where, False, 5) + run_methods())
    seeds["reenter-detach-" + label] = (ready + reenter(where, True, 3) + sweep_all(BOTH) + init
                                        + reenter(where, True, 2) + run_methods())
seeds["reenter-during-registration"] = (init + reenter(GET_REGISTRY, False, 300) + register + sweep(1, 120, BOTH)
                                        + reenter(GET_REGISTRY, True, 200) + register + init + sweep(1, 120, BOTH)
                                        + throw_once(100) + reenter(GET_REGISTRY, False, 2) + register + sweep_all(BOTH))
# More registrations than the request limit allows: the input ends early.
seeds["registrations-many"] = init + register * 100 + sweep_all(BOTH)

# The exports beside the calculator.
seeds["entry-points"] = (ready + new_calculator(False) + new_calculator(True)
                         + b"".join(identity(op, n, b"x") for op in range(23) for n in (-1, 0, 2, 10004))
                         + b"".join(data_category(nulls, 647, 9) for nulls in range(4)) + data_category(0, 65535, 65535)
                         + unregister_server + register_server + register_server + unregister_server
                         + unregister_server + sweep_all(BOTH))

corpus.mkdir(exist_ok=True)
for old in corpus.glob("seed-*"):
    old.unlink()
for name, data in seeds.items():
    (corpus / ("seed-" + name)).write_bytes(data)
print(f"{len(seeds)} seeds written to {corpus.relative_to(root)}")
