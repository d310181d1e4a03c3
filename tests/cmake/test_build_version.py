"""Tests of cmake/BuildVersion.cmake, which names the build's version at every build."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "cmake", "BuildVersion.cmake")
CMAKE = os.environ.get("CMAKE") or shutil.which("cmake")


class BuildVersionTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="shopfloor-version-")
        self.repo = os.path.join(self.dir, "repo")
        self.out = os.path.join(self.dir, "BuildVersion.cpp")
        os.makedirs(self.repo)
        self.git("init", "-q")
        self.commit("first")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def git(self, *args):
        return subprocess.run(["git", "-C", self.repo, "-c", "user.name=t", "-c", "user.email=t@localhost", *args],
                              check=True, capture_output=True, text=True).stdout.strip()

    def commit(self, text):
        with open(os.path.join(self.repo, "file.txt"), "w") as f:
            f.write(text)
        self.git("add", "file.txt")
        self.git("commit", "-q", "-m", text)

    def build(self):
        """Runs the script as the build does and answers the version and the file's mtime."""
        subprocess.run([CMAKE, "-DSOURCE_DIR=" + self.repo, "-DPROJECT_VERSION=0.1.0", "-DOUT=" + self.out,
                        "-P", SCRIPT], check=True, capture_output=True)
        with open(self.out) as f:
            text = f.read()
        return text.split('return "')[1].split('"')[0], os.stat(self.out).st_mtime_ns

    @unittest.skipUnless(CMAKE and shutil.which("git"), "needs cmake and git")
    def test_each_build_names_the_commit_it_was_built_from_and_rewrites_only_on_change(self):
        version, written = self.build()
        self.assertEqual(version, "0.1.0+" + self.git("rev-parse", "--short=12", "HEAD"))
        time.sleep(0.01)
        self.assertEqual(self.build(), (version, written))  # nothing new: the file is left alone
        self.commit("second")  # a new commit, no configure in between
        newer, rewritten = self.build()
        self.assertEqual(newer, "0.1.0+" + self.git("rev-parse", "--short=12", "HEAD"))
        self.assertNotEqual(newer, version)
        self.assertGreater(rewritten, written)
        with open(os.path.join(self.repo, "file.txt"), "a") as f:
            f.write("changed")
        self.assertEqual(self.build()[0], newer + "-dirty")

    @unittest.skipUnless(CMAKE, "needs cmake")
    def test_outside_a_git_checkout_the_version_is_the_projects(self):
        shutil.rmtree(os.path.join(self.repo, ".git"))
        self.assertEqual(self.build()[0], "0.1.0")


if __name__ == "__main__":
    unittest.main()
