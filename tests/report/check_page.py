#!/usr/bin/python3
"""Checks that a report page parses as HTML5 without a single parse error and
refers to nothing outside itself: no script, no src/href/srcset/action/data
attribute that leaves the page, no url() or @import in its styles.
Usage: check_page.py PAGE. Exit status 0 when sound, 1 with the faults
printed, 77 when html5lib is not installed."""
import re
import sys

try:
    import html5lib
except ImportError:
    print("python3-html5lib is not installed (scripts/install-deps.sh installs it)")
    sys.exit(77)

REFERRING = {"src", "href", "srcset", "action", "formaction", "poster", "data", "background", "cite", "ping"}
OUTSIDE_IN_STYLE = re.compile(r"url\s*\(|@import", re.I)


def local_name(name):
    return name.split("}")[-1] if isinstance(name, str) else name[1]


def faults_of(text):
    faults = []
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        root = parser.parse(text)
    except html5lib.html5parser.ParseError as e:
        return ["parse error: %s" % e]
    if not text.startswith("<!DOCTYPE html>"):
        faults.append("no <!DOCTYPE html> at the start")
    for el in root.iter():
        tag = local_name(el.tag) if isinstance(el.tag, str) else ""
        if tag == "script":
            faults.append("a script element")
        if tag == "style" and OUTSIDE_IN_STYLE.search(el.text or ""):
            faults.append("a style sheet with url() or @import")
        for name, value in el.attrib.items():
            n = local_name(name) if isinstance(name, str) else name[1]
            if n in REFERRING and not value.startswith("#"):
                faults.append("<%s %s=%r> refers outside the page" % (tag, n, value))
            if n == "style" and OUTSIDE_IN_STYLE.search(value):
                faults.append("<%s style=%r> refers outside the page" % (tag, value))
            if n.startswith("on"):
                faults.append("<%s %s> is a script" % (tag, n))
    if not root.findall(".//meta[@charset='utf-8']"):
        faults.append("no <meta charset=\"utf-8\">")
    return faults


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        print("not UTF-8: %s" % e)
        return 1
    faults = faults_of(text)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
