"""What a user reads: every docstring's examples run and print what they
say, help() shows each signature, and the README's Python example gives the
results its comments state."""
import doctest
import inspect
import re

import numpy as np
import pytest

import conefront

from conftest import ROOT

FUNCTIONS = ["frontmark", "frontmask", "frontrank", "conepick", "frontmark_scratch_bytes", "frontrank_scratch_bytes"]


@pytest.mark.parametrize("name", FUNCTIONS)
def test_docstring_examples_run(name):
    function = getattr(conefront, name)
    finder = doctest.DocTestFinder()
    tests = finder.find(function, name, globs={"conefront": conefront, "np": np})
    assert tests and tests[0].examples, f"{name} has no example"
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    for test in tests:
        runner.run(test)
    assert runner.summarize(verbose=False).failed == 0


@pytest.mark.parametrize("name", FUNCTIONS)
def test_help_shows_the_signature_and_the_matlab_side(name):
    function = getattr(conefront, name)
    assert str(inspect.signature(function)).startswith("(objectives" if "scratch" not in name else "(n, m")
    if "scratch" not in name:
        assert "MATLAB" in function.__doc__


def test_readme_example_gives_what_its_comments_say():
    readme = (ROOT / "README.md").read_text()
    section = readme[readme.index("## From Python"):]
    code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    namespace = {}
    checked = 0
    for line in code.splitlines():
        statement, _, comment = line.partition("#")
        statement = statement.strip()
        if not statement:
            continue
        if comment.strip().startswith("array("):
            # The statement's value, printed, must be what the comment shows.
            expected = comment.strip().split(":")[0]
            assert re.sub(r"\s+", "", repr(eval(statement, namespace))) == re.sub(r"\s+", "", expected), line
            checked += 1
        else:
            exec(statement, namespace)
    assert checked >= 2
    ranks, fronts = namespace["ranks"], namespace["fronts"]
    np.testing.assert_array_equal(ranks, [0, 0, 1, 0])
    assert fronts == 2
