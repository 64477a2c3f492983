#!/usr/bin/env python3
"""Another solver reads what the program writes, and the program reads what it writes.

    interop.py TOOL LPDIALOG DIR...

TOOL is glpsol, lp_solve, clp or pulp. Every problem of the program's own format in the DIRs
is converted with `lpdialog --convert` to fixed MPS, free MPS and CPLEX LP (those the tool
reads), solved by the tool, and its optimum and x compared with the program's own solve of
the original file (and with NAME.json beside it, where there is one). For glpsol the files
its own writer makes from ours are read back by the program as well. Exit 77 (skipped) when
the tool is not installed, 1 with every disagreement listed, 0 when all agree.
"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
# What each tool reads, and how it is run on a file; each run leaves its solution in sol.
FORMATS = {
    "glpsol": ["mps", "freemps", "cplex"],
    "lp_solve": ["mps", "freemps"],  # its LP format is its own, not CPLEX LP
    "clp": ["mps", "freemps", "cplex"],
    "pulp": ["mps", "freemps"],  # PuLP reads MPS only
}
SUFFIX = {"mps": ".mps", "freemps": ".mps", "cplex": ".lp"}
# PuLP as the system installs it (its Debian package), whichever python3 runs this.
PYTHON = "/usr/bin/python3"
# Problems left out, and why. The files are the same problem, but the readers' own solvers
# decide these otherwise, by their tolerances: near_parallel_equations (exactly infeasible)
# is optimal to CLP and lp_solve and unbounded to glpsol; near_twins_drift's optimum of
# 19.055 is 19.12 to glpsol, 20.75 to CLP and infeasible to lp_solve; large_ratio's optimum
# of 1e31 lies beyond the 1e30 that the others take for infinity.
ILL_POSED = {"large_ratio", "large_ratio_dual", "near_parallel_equations", "near_twins_drift"}
# Problems whose optimum has other x besides the program's: only the optimum is compared.
MANY_X = {"dual_cycling"}


def close(a, b, tol=1e-6):
    return abs(a - b) <= tol * max(1.0, abs(a), abs(b))


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=60, **kw)


def solve_own(lpd, path, named=False):
    """The program's own answer: (status, objective, x) with x in column order (a dict by
    name when named)."""
    r = run([lpd, "--solve", path, "--format", "json"])
    try:
        j = json.loads(r.stdout)
    except ValueError:
        return ("error: " + r.stderr.strip(), None, None)
    # x: an array of {"name", "value"} in column order.
    x = j.get("x")
    if isinstance(x, list):
        x = {e["name"]: e["value"] for e in x} if named else [e["value"] for e in x]
    return (j.get("status"), j.get("objective"), x)


def glpsol(path, fmt, n):
    flag = {"mps": "--mps", "freemps": "--freemps", "cplex": "--lp"}[fmt]
    with tempfile.TemporaryDirectory() as d:
        sol = os.path.join(d, "sol")
        r = run(["glpsol", flag, path, "-w", sol])
        if not os.path.exists(sol):
            return ("refused: " + last_line(r.stdout), None, None)
        obj, x, status = None, [], "undefined"
        for line in open(sol):
            w = line.split()
            if w[:2] == ["s", "bas"]:
                if w[4:6] == ["f", "f"]:
                    status = "optimal"
                obj = float(w[6])
            elif w[:1] == ["j"]:
                x.append(float(w[3]))
        if "HAS NO PRIMAL FEASIBLE" in r.stdout:
            status = "infeasible"
        elif "HAS UNBOUNDED PRIMAL" in r.stdout:
            status = "unbounded"
        return (status, obj, x[:n])


def lp_solve(path, fmt, n):
    r = run(["lp_solve", "-S3", "-mps" if fmt == "mps" else "-fmps", path])
    out = r.stdout
    if "infeasible" in out:
        return ("infeasible", None, None)
    if "unbounded" in out:
        return ("unbounded", None, None)
    m = re.search(r"Value of objective function:\s*(\S+)", out)
    if not m:
        return ("refused: " + last_line(out + r.stderr), None, None)
    part = out.split("Actual values of the variables:")[1].split("Actual values of the")[0]
    x = [float(line.split()[-1]) for line in part.strip().splitlines()]
    return ("optimal", float(m.group(1)), x[:n])


def clp(path, fmt, n):
    with tempfile.TemporaryDirectory() as d:
        sol = os.path.join(d, "sol")
        # CLP tells the format by the name's ending, and free MPS from fixed by itself.
        src = os.path.join(d, "p" + SUFFIX[fmt])
        shutil.copy(path, src)
        r = run(["clp", src, "-solve", "-printingOptions", "all", "-solu", sol])
        if not os.path.exists(sol):
            return ("refused: " + last_line(r.stdout), None, None)
        lines = open(sol).read().splitlines()
        head = lines[0]
        if "infeasible" in head.lower():
            return ("infeasible", None, None)
        if "unbounded" in head.lower():
            return ("unbounded", None, None)
        m = re.search(r"objective value\s+(\S+)", head)
        if not head.startswith("Optimal") or not m:
            return ("refused: " + head, None, None)
        # Rows first, then columns, each numbered from 0: the columns are the last ones.
        body = [line.split() for line in lines[1:] if line.strip()]
        starts = [k for k, w in enumerate(body) if w[0] == "0"]
        cols = body[starts[-1]:] if starts else []
        return ("optimal", float(m.group(1)), [float(w[2]) for w in cols][:n])


PULP = r"""
import sys, pulp
v, p = pulp.LpProblem.fromMPS(sys.argv[1])
solver = pulp.COIN_CMD(msg=False) if pulp.COIN_CMD().available() else pulp.GLPK_CMD(msg=False)
p.solve(solver)
st = pulp.LpStatus[p.status]
print(st)
print(pulp.value(p.objective))
for var in v.values():
    print(var.varValue)
"""


def pulp(path, fmt, n):
    r = run([PYTHON, "-c", PULP, path])
    out = r.stdout.split()
    if r.returncode != 0 or not out:
        return ("refused: " + last_line(r.stderr), None, None)
    status = {"Optimal": "optimal", "Infeasible": "infeasible", "Unbounded": "unbounded"}.get(
        out[0], out[0])
    if status != "optimal":
        return (status, None, None)
    obj = float(out[1]) if out[1] != "None" else 0.0
    return (status, obj, [float(t) if t != "None" else 0.0 for t in out[2:]][:n])


def last_line(s):
    lines = [line for line in s.strip().splitlines() if line.strip()]
    return lines[-1] if lines else "no output"


def available(tool):
    if tool == "pulp":
        if not os.path.exists(PYTHON):
            return False
        r = run([PYTHON, "-c", "import pulp; s = pulp.COIN_CMD().available() or "
                 "pulp.GLPK_CMD().available(); exit(0 if s else 1)"])
        return r.returncode == 0
    return shutil.which(tool) is not None


def negated(text):
    """The file says it holds a maximisation written as the minimisation of -F."""
    return "* lpdialog: MAX written as MIN of -F" in text


def check(tool, lpd, path, work):
    """The disagreements of one problem, as lines."""
    base = os.path.splitext(os.path.basename(path))[0]
    ref_status, ref_obj, ref_x = solve_own(lpd, path)
    unique = base not in MANY_X
    answer = os.path.splitext(path)[0] + ".json"
    if path.endswith(".mps"):  # the netlib originals: their answers are in the corpus
        answer = os.path.join(os.path.dirname(os.path.dirname(path)), "netlib_" + base + ".json")
    if os.path.exists(answer):
        a = json.load(open(answer))
        unique = a.get("x_unique", True)
        if a.get("status") == "optimal" and not (ref_status == "optimal" and close(ref_obj, a["objective"])):
            return [f"{base}: the program's own solve gives {ref_status} {ref_obj}, "
                    f"the answer {a['objective']}"]
    bad = []
    for fmt in FORMATS[tool]:
        out = os.path.join(work, base + ".to." + fmt + SUFFIX[fmt])
        r = run([lpd, "--convert", path, out, "--output-format", fmt])
        if r.returncode != 0:
            bad.append(f"{base} {fmt}: --convert fails: {r.stderr.strip()}")
            continue
        text = open(out).read()
        sign = -1 if negated(text) else 1
        n = len(ref_x) if ref_x else 0
        status, obj, x = globals()[tool](out, fmt, n)
        what = f"{base} {fmt}: {tool}"
        if status != ref_status:
            bad.append(f"{what} gives {status}, the program {ref_status}")
        elif status == "optimal":
            if not close(sign * obj, ref_obj, 1e-5):
                bad.append(f"{what} gives the optimum {obj}, the program {ref_obj}"
                           + (" (the file is a negated minimisation)" if sign < 0 else ""))
            elif unique and (len(x) != n or not all(close(u, v, 1e-5) for u, v in zip(x, ref_x))):
                bad.append(f"{what} gives x = {x}, the program {ref_x}")
    if tool == "glpsol" and ref_status == "optimal":
        bad += glpsol_written(lpd, path, work, base, ref_obj, ref_x, unique)
    return bad


def glpsol_written(lpd, path, work, base, ref_obj, ref_x, unique):
    """glpsol's own files of the problem read back by the program. Its MPS writer drops a
    maximisation's sense, so a max is compared through its LP writer only."""
    bad = []
    _, _, ref_x = solve_own(lpd, path, named=True)
    lp = os.path.join(work, base + ".ours.lp")
    run([lpd, "--convert", path, lp, "--output-format", "cplex"])
    is_max = open(lp).read().startswith("Maximize")
    outs = {"cplex": "--wlp"} if is_max else {"mps": "--wmps", "freemps": "--wfreemps",
                                              "cplex": "--wlp"}
    for fmt, flag in outs.items():
        g = os.path.join(work, base + ".glpsol." + fmt + SUFFIX[fmt])
        run(["glpsol", "--lp", lp, flag, g, "--check"])
        # Its LP writer puts the columns in an order of its own: compared by name.
        status, obj, x = solve_own(lpd, g, named=True)
        if status != "optimal" or not close(obj, ref_obj, 1e-6):
            bad.append(f"{base}: glpsol's {fmt} file solved by the program: {status} {obj}, "
                       f"the original {ref_obj}")
        elif unique and (sorted(x) != sorted(ref_x) or
                         not all(close(x[k], ref_x[k], 1e-6) for k in ref_x)):
            bad.append(f"{base}: glpsol's {fmt} file solved by the program: x = {x}")
    return bad


def main():
    tool, lpd, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not available(tool):
        print(f"skipped: {tool} is not installed (tools/deps.sh installs it)")
        return SKIP
    files = sorted(os.path.join(d, f) for d in dirs for f in os.listdir(d)
                   if f.endswith((".lp", ".mps")) and os.path.splitext(f)[0] not in ILL_POSED)
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as ex:
            results = list(ex.map(lambda p: check(tool, lpd, p, work), files))
    bad = [line for r in results for line in r]
    for line in bad:
        print(line)
    print(f"{tool}: {len(files) - sum(1 for r in results if r)} of {len(files)} problems agree")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
