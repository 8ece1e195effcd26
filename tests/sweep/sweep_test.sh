#!/usr/bin/env bash
# scripts/sweep on this machine with two local slots: the report joined from its slices is byte
# for byte the report of one run, and a slice that fails fails the sweep.
#   tests/sweep/sweep_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bowduel-sweep.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "sweep test: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/deps.sh installs Debian's parallel)"

# A small sweep with survival and both kits; five slices of twelve cells split unevenly.
sweep=(balance --levels 1-4 --runs 1 --skill 0.6,0.9 --survival)
"$build/bowduel" "${sweep[@]}" --jobs 2 --out "$scratch/one" >"$scratch/one.log" 2>&1 ||
  { cat "$scratch/one.log" >&2; fail "the single run failed"; }
"$here/scripts/sweep" --shards 5 --slots 2 --bowduel "$build/bowduel" -- "${sweep[@]}" --jobs 1 \
  --out "$scratch/swept" >"$scratch/swept.log" 2>&1 || { cat "$scratch/swept.log" >&2; fail "the sweep failed"; }
cmp "$scratch/one/balance.csv" "$scratch/swept/balance.csv" ||
  { diff "$scratch/one/balance.csv" "$scratch/swept/balance.csv" >&2 || true; fail "the joined CSV differs from one run's"; }
[[ $(grep -c '^mode,' "$scratch/swept/balance.csv") == 1 ]] || fail "the joined CSV has other than one header"
# The picture is drawn again from the joined rows: the same picture as one run's.
cmp "$scratch/one/balance.png" "$scratch/swept/balance.png" || fail "the joined picture differs from one run's"
for i in 1 2 3 4 5; do [[ -f $scratch/swept/.shards/$i/balance.csv ]] || fail "slice $i left no CSV"; done
echo "5 slices on 2 slots joined into the same balance.csv and balance.png as one run"

# Two "other hosts" reached through a stand-in for ssh: each slice runs in a scratch folder under
# the host's home, comes back with rsync, and the scratch folder is removed. Started without a
# SHELL, as from cron or a CI runner: parallel then ran nothing on the hosts.
if command -v rsync >/dev/null; then
  mkdir -p "$scratch/home"
  env -u SHELL HOME="$scratch/home" "$here/scripts/sweep" --ssh "$here/tests/sweep/fakessh" --sshlogin hostA --sshlogin hostB \
    --shards 3 --bowduel "$build/bowduel" -- "${sweep[@]}" --jobs 2 --out "$scratch/remote" \
    >"$scratch/remote.log" 2>&1 || { cat "$scratch/remote.log" >&2; fail "the sweep over ssh failed"; }
  cmp "$scratch/one/balance.csv" "$scratch/remote/balance.csv" || fail "the CSV joined over ssh differs from one run's"
  # (parallel keeps notes of its own under tmp/sshlogin.)
  left=$(find "$scratch/home/.parallel/tmp" -mindepth 1 -maxdepth 1 ! -name sshlogin 2>/dev/null | head -3)
  [[ -z $left ]] || fail "the hosts' scratch folders were left behind: $left"
  echo "3 slices on two hosts over ssh joined into the same balance.csv"
else
  echo "rsync is not installed (scripts/deps.sh installs it): the sweep over ssh is not tried"
fi

# Any subcommand with the same slices: the campaign's three files join (or are made again from the
# joined campaign.csv by its --redraw) into one run's.
if "$build/bowduel" campaign --help >/dev/null 2>&1; then
  camp=(campaign --days 2 --sessions 1 --minutes 1 --runs 3)
  "$build/bowduel" "${camp[@]}" --jobs 3 --out "$scratch/camp-one" >"$scratch/camp-one.log" 2>&1 ||
    { cat "$scratch/camp-one.log" >&2; fail "the single campaign failed"; }
  "$here/scripts/sweep" --shards 3 --slots 2 --bowduel "$build/bowduel" -- "${camp[@]}" --jobs 1 \
    --out "$scratch/camp" >"$scratch/camp.log" 2>&1 || { cat "$scratch/camp.log" >&2; fail "the campaign sweep failed"; }
  for f in campaign.csv levels.csv campaign.png; do
    cmp "$scratch/camp-one/$f" "$scratch/camp/$f" || fail "the campaign's $f joined from slices differs from one run's"
  done
  echo "3 campaign slices joined into the same campaign.csv, levels.csv and campaign.png as one run"
fi

# Slices made elsewhere (a job array) are joined alone; one missing is refused.
mv "$scratch/swept/balance.csv" "$scratch/first.csv"
"$here/scripts/sweep" --shards 5 --join-only --bowduel "$build/bowduel" -- "${sweep[@]}" --out "$scratch/swept" \
  >"$scratch/join.log" 2>&1 || { cat "$scratch/join.log" >&2; fail "--join-only failed"; }
cmp "$scratch/first.csv" "$scratch/swept/balance.csv" || fail "--join-only joined another CSV"
rm -r "$scratch/swept/.shards/4"
if "$here/scripts/sweep" --shards 5 --join-only --bowduel "$build/bowduel" -- "${sweep[@]}" \
  --out "$scratch/swept" >"$scratch/missing.log" 2>&1; then
  fail "a join with slice 4 missing passed"
fi
grep -q "slice 4 of 5 has no balance.csv" "$scratch/missing.log" || fail "the missing slice was not named: $(cat "$scratch/missing.log")"

# A slice that fails fails the sweep, and nothing is joined.
if "$here/scripts/sweep" --shards 2 --slots 2 --bowduel "$build/bowduel" -- balance --levels 1 --runs 1 \
  --skill 7 --out "$scratch/bad" >"$scratch/bad.log" 2>&1; then
  fail "a sweep whose slices failed passed"
fi
[[ ! -e $scratch/bad/balance.csv ]] || fail "a failed sweep wrote a joined CSV"
grep -q "a slice failed" "$scratch/bad.log" || fail "the failed sweep did not say so: $(cat "$scratch/bad.log")"
echo "sweep test passed"
