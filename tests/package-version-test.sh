#!/usr/bin/env bash
# The package's version is the project's: debian/changelog names the version
# of project(Kadrel VERSION ...), and a build given another one as the
# package's version stops at configure time.
#
#   package-version-test.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source_dir=$1
version=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

changelog=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "$changelog" = "$version" ] ||
    fail "debian/changelog is at version $changelog, project(Kadrel VERSION) at $version"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
other=$version.1
if output=$(cmake -S "$source_dir" -B "$scratch" -G Ninja -DKADREL_PACKAGE_VERSION="$other" 2>&1); then
    fail "a build of package version $other configured against project version $version"
fi
grep -qF "debian/changelog is at version $other" <<<"$output" ||
    fail "the configure failed for another reason: $output"
echo "package version: debian/changelog and project(VERSION) agree at $version, and must"
