"""Reads the JUnit document of a test program with junitparser and compares it with the same
run's human-readable log and detailed report: the cases, their suite paths, outcomes, times and
failure messages. Usage: junit_check.py PROGRAM [PROGRAM ARGUMENTS...]"""
import os
import re
import subprocess
import sys
import tempfile

import junitparser


def run(program, args, env=None):
    full_env = dict(os.environ, **(env or {}))
    return subprocess.run([program] + args, capture_output=True, text=True, errors="replace",
                          env=full_env)


def expected_cases(program, args):
    """Case path -> (outcome, testing time in seconds, failure messages) from the plain log and the
    detailed report of the same run."""
    r = run(program, args + ["--log_level=test_suite", "--report_level=detailed"])
    cases, suites, times, messages, errors = {}, [], {}, {}, set()
    current = None
    for line in r.stdout.splitlines():
        m = re.match(r'(Entering|Leaving) test (suite|case) "(.*?)"(?:; testing time: (\d+)(ms|mks))?$',
                     line)
        if m and m.group(2) == "suite":
            if m.group(1) == "Entering":
                suites.append(m.group(3))
            else:
                suites.pop()
            continue
        if m:
            path = "/".join(suites[1:] + [m.group(3)])
            if m.group(1) == "Entering":
                current = path
            else:
                value = int(m.group(4) or 0)
                times[path] = value / 1000.0 if m.group(5) == "ms" else value / 1e6
                current = None
            continue
        e = re.match(r'.*\(\d+\): (?:fatal )?error in ".*?": (.*)$', line)
        if e and current and not line.startswith("unknown location"):
            messages.setdefault(current, []).append(e.group(1))
        if line.startswith("unknown location(0): fatal error in") and current:
            errors.add(current)
    stack = []
    for line in r.stderr.splitlines():
        m = re.match(r'( *)Test (suite|case) "(.*?)" (passed|failed|skipped|aborted)', line)
        if not m:
            continue
        depth = len(m.group(1)) // 2
        del stack[depth:]
        if m.group(2) == "suite":
            stack.append(m.group(3))
            continue
        path = "/".join(stack[1:] + [m.group(3)])
        outcome = {"passed": "passed", "skipped": "skipped"}.get(m.group(4), "failed")
        if outcome == "failed" and path in errors:
            outcome = "error"
        cases[path] = (outcome, times.get(path, 0.0), messages.get(path, []))
    # A suite the run never reached is reported as a whole: its cases, as the listing names them,
    # were skipped.
    for path in listed_cases(program, args):
        cases.setdefault(path, ("skipped", 0.0, []))
    return cases


def listed_cases(program, args):
    """The paths of the cases that --list_content shows as enabled."""
    stack, paths = [], []
    for line in run(program, args + ["--list_content"]).stdout.splitlines()[1:]:
        m = re.match(r"( *)(.*?)(?: \((.*):(\d+)\))?( \[disabled\])?$", line)
        depth = len(m.group(1)) // 2
        del stack[depth - 1:]
        stack.append(m.group(2))
        if not m.group(5):
            paths.append("/".join(stack))
    # Suites are listed too; a case is a path no other path extends.
    return [p for p in paths if not any(q.startswith(p + "/") for q in paths)]


def junit_cases(program, args):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "junit.xml")
        run(program, args + ["--log_format=JUNIT", "--log_sink=" + path])
        lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
        if lint.returncode != 0:
            sys.exit("xmllint rejects the document:\n" + lint.stderr)
        xml = junitparser.JUnitXml.fromfile(path)
    cases, totals = {}, [0, 0, 0, 0]
    master = xml.name
    for suite in xml:
        counts = [0, 0, 0, 0]
        for case in suite:
            if case.classname != suite.name:
                sys.exit(f"classname {case.classname} in suite {suite.name}")
            path = case.name if case.classname == master else case.classname + "/" + case.name
            outcome, message = "passed", None
            for result in case.result:
                outcome = {junitparser.Failure: "failed", junitparser.Error: "error",
                           junitparser.Skipped: "skipped"}[type(result)]
                message = result.message
            counts[["passed", "failed", "error", "skipped"].index(outcome)] += 1
            cases[path] = (outcome, case.time, message)
        listed = (suite.tests, suite.failures, suite.errors, suite.skipped)
        if listed != (sum(counts), counts[1], counts[2], counts[3]):
            sys.exit(f"suite {suite.name} counts {listed}, its cases say {counts}")
        totals = [t + c for t, c in zip(totals, counts)]
    if (xml.tests, xml.failures, xml.errors, xml.skipped) != (sum(totals), totals[1], totals[2],
                                                               totals[3]):
        sys.exit(f"document counts differ from its suites: {totals}")
    return cases


def printable(text):
    return "".join(c for c in text if c >= " " and c != "\ufffd")


def main():
    program, args = sys.argv[1], sys.argv[2:]
    want, got = expected_cases(program, args), junit_cases(program, args)
    if set(want) != set(got):
        sys.exit(f"cases differ: log and report {sorted(want)}, JUnit {sorted(got)}")
    for path, (outcome, seconds, messages) in want.items():
        got_outcome, got_seconds, got_message = got[path]
        if got_outcome != outcome:
            sys.exit(f"{path}: JUnit says {got_outcome}, the report {outcome}")
        if abs(got_seconds - seconds) > 1e-9:
            sys.exit(f"{path}: JUnit time {got_seconds}, the log {seconds}")
        # The document replaces what XML cannot carry; the rest of the text must be the log's.
        if outcome == "failed" and messages and printable(got_message) != printable(messages[0]):
            sys.exit(f"{path}: JUnit message {got_message!r}, the log {messages[0]!r}")
    print(f"{len(got)} cases agree: " + ", ".join(f"{p}={v[0]}" for p, v in sorted(got.items())))


main()
