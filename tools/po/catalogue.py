"""Reads and writes the plain subset of the PO format the game's catalogues use: a header, then
entries of translator comments, references, flags, an optional context, a text and its
translation (no plurals)."""
import re


class Entry:
    def __init__(self, msgid, msgstr="", context=None, comments=None, flags=None, refs=None):
        self.msgid = msgid
        self.msgstr = msgstr
        self.context = context
        self.comments = comments or []
        self.flags = flags or []
        self.refs = refs or []


def _unquote(line):
    body = line[line.index('"') + 1:line.rindex('"')]
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read(path):
    """The entries of a catalogue, the header (empty msgid) first; [] when the file is missing."""
    try:
        lines = open(path, encoding="utf-8").read().split("\n")
    except FileNotFoundError:
        return []
    entries = []
    current = None
    field = None

    def finish():
        if current is not None:
            entries.append(current)

    pending = Entry(msgid=None)
    for line in lines + [""]:
        if not line.strip():
            if current is not None:
                finish()
                current = None
                pending = Entry(msgid=None)
            continue
        if line.startswith("#~"):
            continue
        if line.startswith("#."):
            pending.comments.append(line[2:].strip())
        elif line.startswith("#:"):
            pending.refs.extend(line[2:].split())
        elif line.startswith("#,"):
            pending.flags.extend(f.strip() for f in line[2:].split(","))
        elif line.startswith("#"):
            continue
        elif line.startswith("msgctxt"):
            current = current or pending
            current.context = _unquote(line)
            field = "context"
        elif line.startswith("msgid"):
            current = current or pending
            current.msgid = _unquote(line)
            field = "msgid"
        elif line.startswith("msgstr"):
            current.msgstr = _unquote(line)
            field = "msgstr"
        elif line.startswith('"'):
            setattr(current, field, getattr(current, field) + _unquote(line))
    return entries


def _quote(text):
    text = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" in text.rstrip("\n") or len(text) > 70:
        parts = re.split(r"(?<=\n)", text)
        return '""\n' + "\n".join('"%s"' % p.replace("\n", "\\n") for p in parts if p)
    return '"%s"' % text.replace("\n", "\\n")


def write(path, entries):
    out = []
    for e in entries:
        for c in e.comments:
            out.append("#. " + c)
        if e.refs:
            out.append("#: " + " ".join(e.refs))
        if e.flags:
            out.append("#, " + ", ".join(e.flags))
        if e.context is not None:
            out.append("msgctxt " + _quote(e.context))
        out.append("msgid " + _quote(e.msgid))
        out.append("msgstr " + _quote(e.msgstr))
        out.append("")
    open(path, "w", encoding="utf-8").write("\n".join(out))


def header(language, name):
    return Entry(msgid="", msgstr=(
        "Project-Id-Version: tobirando\n"
        "PO-Revision-Date: 2027-01-01 00:00+0000\n"
        "Last-Translator: The Tobirando developers\n"
        "Language-Team: %s\n"
        "Language: %s\n"
        "MIME-Version: 1.0\n"
        "Content-Type: text/plain; charset=UTF-8\n"
        "Content-Transfer-Encoding: 8bit\n"
        "Plural-Forms: nplurals=1; plural=0;\n") % (name, language))
