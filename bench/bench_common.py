"""What the table scripts of bench/ share: the argument conventions of
bench/README.md, pinning, and reading Google Benchmark names."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def add_arguments(parser, repetitions=5, build=True):
    """--build, --repetitions, --quick and --cpu, as every table script takes them."""
    if build:
        parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                            help="the CMake build folder (default: build/)")
    parser.add_argument("--repetitions", type=int, default=repetitions,
                        help="samples per point; the table shows their median (default %d)" % repetitions)
    parser.add_argument("--quick", action="store_true",
                        help="a smoke run: small sizes, few samples; no figure is a measurement")
    parser.add_argument("--cpu", help="pin what is timed to these cores (taskset -c LIST)")


def pinned(command, cpu):
    """COMMAND run under taskset -c CPU when CPU is given."""
    return ["taskset", "-c", cpu] + command if cpu else command


def pin_self(cpu):
    """Pins this process, and so every process it starts, to the cores of a
    taskset -c LIST (such as "13", "1-2" or "3,5"), when CPU is given."""
    if not cpu:
        return
    cores = set()
    for part in cpu.split(","):
        first, _, last = part.partition("-")
        cores.update(range(int(first), int(last or first) + 1))
    os.sched_setaffinity(0, cores)


def name_fields(run_name):
    """<function>/<method>/<data>/M:<m>/N:<n>[/<name>:<value>...] as (function,
    method, data, {name: value}); a field without ':' after the third is ignored."""
    parts = run_name.split("/")
    fields = dict(p.split(":", 1) for p in parts[3:] if ":" in p)
    return parts[0], parts[1], parts[2], fields
