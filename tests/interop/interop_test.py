#!/usr/bin/python3
"""Black-box interoperability of our table and memo files with other dBASE
software from Debian (python3-dbf, python3-dbfread).

    interop_test.py RAKTAR_DB SHARED_DIR

1. Tables we write (0x03, 0x83 with a dBASE III memo, 0x8B with a dBASE IV
   memo) read back correctly in the peers, Hungarian letters included.
2. Tables the peers write (dBASE III + memo, FoxPro + memo) read correctly
   with raktar-db dump.
3. Every record and memo of the real files in SHARED_DIR/fixtures/real reads
   the same with raktar-db as with dbfread (skipped when that folder is absent).

Known peer quirks: dbfread returns a dBASE IV memo with the 8 bytes that follow
its text (it does not subtract the memo header from the stored length); we
compare the text and check that exactly 8 extra bytes came back. It also
cuts binary memos at the first 0x1A: there only the part before it is compared,
and binary fields (types B, G, P) are left to the unit tests.
"""
import datetime
import json
import os
import subprocess
import sys
import tempfile
import unittest

import dbf
import dbfread

TOOL = None
SHARED = None

LONG_MEMO = "".join("sor %02d: árvíztűrő tükörfúrógép ŐŰ\r\n" % i for i in range(1, 21))
RECORDS = [
    {"NAME": "Árvíztűrő tükörfúrógép", "PRICE": 1234.5, "QTY": 42, "DAT": "20240315", "FLAG": True,
     "NOTE": "Első memó: ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"},
    {"NAME": "Öt szép szűz lány őrült", "PRICE": -0.75, "QTY": -7, "DAT": "19991231", "FLAG": False,
     "NOTE": LONG_MEMO},
    {"NAME": "plain ASCII", "PRICE": 9999999.99, "QTY": 0, "DAT": "", "FLAG": False, "NOTE": ""},
]
FIELDS = ["NAME,C,30,0", "PRICE,N,12,2", "QTY,N,6,0", "DAT,D,8,0", "FLAG,L,1,0"]


def tool(*args, stdin=None):
    r = subprocess.run([TOOL, *args], input=stdin, capture_output=True, text=True)
    if r.returncode != 0:
        raise AssertionError("raktar-db %s failed: %s" % (" ".join(args), r.stderr))
    return r.stdout


def dump(path):
    return [json.loads(line) for line in tool("dump", path).split("\n") if line]


def write_ours(path, with_memo, memo_version=None):
    fields = FIELDS + (["NOTE,M,10,0"] if with_memo else [])
    args = ["create", path, *fields] + (["--memo-version", memo_version] if memo_version else [])
    tool(*args)
    rows = [{k: v for k, v in r.items() if with_memo or k != "NOTE"} for r in RECORDS]
    tool("append", path, stdin="".join(json.dumps(r, ensure_ascii=False) + "\n" for r in rows))


def as_date(text):
    return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:])) if text else None


class WeWriteTheyRead(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def check_rows(self, rows, memo_extra=0, memo=True):
        self.assertEqual(len(rows), len(RECORDS))
        for got, want in zip(rows, RECORDS):
            self.assertEqual(got["NAME"].rstrip(), want["NAME"])
            self.assertAlmostEqual(float(got["PRICE"]), want["PRICE"], places=2)
            self.assertEqual(int(got["QTY"]), want["QTY"])
            self.assertEqual(got["DAT"], as_date(want["DAT"]))
            self.assertEqual(bool(got["FLAG"]), want["FLAG"])
            if memo:
                note = got["NOTE"] or ""
                if want["NOTE"] and memo_extra:
                    self.assertEqual(len(note), len(want["NOTE"]) + memo_extra)
                    note = note[:len(want["NOTE"])]
                self.assertEqual(note, want["NOTE"])

    def test_plain_table_in_dbfread_and_python_dbf(self):
        path = os.path.join(self.dir.name, "plain.dbf")
        write_ours(path, with_memo=False)
        with open(path, "rb") as f:
            self.assertEqual(f.read(1), b"\x03")
        self.check_rows(list(dbfread.DBF(path, encoding="iso8859_2")), memo=False)
        t = dbf.Table(path, codepage="cp1250")
        t.open(dbf.READ_ONLY)
        rows = [{f.upper(): r[f] for f in t.field_names} for r in t]
        t.close()
        self.check_rows(rows, memo=False)

    def test_dbase3_memo_in_both_peers(self):
        path = os.path.join(self.dir.name, "memo3.dbf")
        write_ours(path, with_memo=True, memo_version="83")
        self.check_rows(list(dbfread.DBF(path, encoding="iso8859_2")))
        t = dbf.Table(path, codepage="cp1250")
        t.open(dbf.READ_ONLY)
        rows = [{f.upper(): r[f] for f in t.field_names} for r in t]
        t.close()
        self.check_rows(rows)

    def test_dbase4_memo_in_dbfread(self):
        path = os.path.join(self.dir.name, "memo4.dbf")
        write_ours(path, with_memo=True)
        with open(path, "rb") as f:
            self.assertEqual(f.read(1), b"\x8b")
        self.check_rows(list(dbfread.DBF(path, encoding="iso8859_2")), memo_extra=8)


class TheyWriteWeRead(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_python_dbf_tables_with_memo(self):
        layout = "NAME C(30); PRICE N(12,2); QTY N(6,0); DAT D; FLAG L; NOTE M"
        for typ, first in (("db3", 0x83), ("fp", 0xF5)):
            path = os.path.join(self.dir.name, "peer_" + typ)
            t = dbf.Table(path, layout, dbf_type=typ, codepage="cp1250")
            t.open(dbf.READ_WRITE)
            for r in RECORDS:
                t.append((r["NAME"], r["PRICE"], r["QTY"], as_date(r["DAT"]), r["FLAG"], r["NOTE"]))
            t.close()
            with open(path + ".dbf", "rb") as f:
                self.assertEqual(f.read(1)[0], first)
            rows = dump(path + ".dbf")
            self.assertEqual(len(rows), 3)
            for got, want in zip(rows, RECORDS):
                self.assertEqual(got["NAME"].rstrip(), want["NAME"], typ)
                self.assertAlmostEqual(got["PRICE"], want["PRICE"], places=2)
                self.assertEqual(got["QTY"], want["QTY"])
                self.assertEqual(got["DAT"], want["DAT"])
                self.assertEqual(got["FLAG"], want["FLAG"])
                self.assertEqual(got["NOTE"], want["NOTE"], typ)


def real_dir():
    return os.path.join(SHARED, "fixtures", "real")


class RealFiles(unittest.TestCase):
    def setUp(self):
        if not os.path.isdir(real_dir()):
            self.skipTest("no real fixture files here")

    def tables(self):
        return sorted(f for f in os.listdir(real_dir()) if f.lower().endswith(".dbf"))

    def test_every_record_and_memo_reads_like_dbfread(self):
        for name in self.tables():
            path = os.path.join(real_dir(), name)
            with open(path, "rb") as f:
                version = f.read(1)[0]
            ours = dump(path)
            raw = list(dbfread.DBF(path, encoding="iso8859_2", raw=True))
            decoded = list(dbfread.DBF(path, encoding="iso8859_2"))
            self.assertEqual(len(ours), len(raw), name)
            fields = dbfread.DBF(path, encoding="iso8859_2").fields
            for k, got in enumerate(ours, 1):
                for fd in fields:
                    want = decoded if fd.type in "MBGP" else raw
                    self.compare(name, version, k, fd, got[fd.name], want[k - 1][fd.name])

    def compare(self, name, version, k, fd, got, raw):
        where = "%s record %d field %s" % (name, k, fd.name)
        if fd.type == "C":
            self.assertEqual(got, raw.decode("iso8859_2"), where)
        elif fd.type in "NF":
            text = raw.strip()
            self.assertAlmostEqual(got, float(text) if text else 0.0, places=6, msg=where)
        elif fd.type == "D":
            self.assertEqual(got, raw.decode().strip(), where)
        elif fd.type == "L":
            self.assertEqual(got, raw in (b"T", b"t", b"Y", b"y"), where)
        elif fd.type in "BGP":
            pass  # dbfread reads binary memos to the first 0x1A; the unit tests check them
        elif fd.type == "M":
            want = raw if raw is not None else b""
            if isinstance(want, str):
                want = want.encode("iso8859_2")
            got_bytes = got.encode("utf-8").decode("utf-8").encode("iso8859_2")
            if b"\x1a" in got_bytes:
                # dbfread stops binary contents at the first 0x1A.
                cut = got_bytes.index(b"\x1a")
                self.assertEqual(got_bytes[:cut], want[:cut], where)
                return
            if version in (0x8B, 0x8C) and want:
                self.assertEqual(len(want), len(got_bytes) + 8, where)
                want = want[:len(got_bytes)]
            self.assertEqual(got_bytes, want, where)


if __name__ == "__main__":
    TOOL, SHARED = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"])
