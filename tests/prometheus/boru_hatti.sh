#!/usr/bin/env bash
# Tarvelo as one machine of a fleet, end to end on loopback:
#   tarvelo --penceresiz (free port, a bearer token, 50 processes in /metrics)
#   -> prometheus --enable-feature=agent, scraping every second with the token
#   -> remote write -> prometheus --web.enable-remote-write-receiver
# then the central one is asked what arrived. The README's rules and example
# configurations go through promtool, and so does the program's own output.
#
# As root the whole pipeline runs in a network namespace of its own, whose
# two veth adapters tbh0 and tbh1 both carry the alias "uplink": they must
# arrive as two series, each with its own counter. Without root (or without
# namespaces) the rest runs on the machine's own network and the test then
# reports itself skipped (a failure with CI=true).
#
#   tests/prometheus/boru_hatti.sh TARVELO ORNEKLER_KLASORU
set -uo pipefail

PROGRAM=${1:?tarvelo}
ORNEK=${2:?ornekler/prometheus}
for K in prometheus promtool curl jq python3; do
  if ! command -v "$K" >/dev/null; then
    echo "ATLANDI: $K bulunamadı (Debian: apt-get install prometheus curl jq python3)"
    exit 77
  fi
done

# --- the namespaces: A for the pipeline, K for the far ends of the two pairs
if [ -z "${TARVELO_BH_AD_ALANI:-}" ]; then
  AD_NEDEN=""
  if [ "$(id -u)" != 0 ]; then
    AD_NEDEN="network namespaces need root"
  elif ! command -v ip >/dev/null; then
    AD_NEDEN="ip (iproute2) is missing"
  else
    A="tarvelo_bh_$$" K="tarvelo_bh_${$}_k"
    trap 'ip netns del "$A" 2>/dev/null; ip netns del "$K" 2>/dev/null' EXIT
    if ip netns add "$A" && ip netns add "$K" && ip -n "$A" link set lo up &&
      ip -n "$A" link add tbh0 type veth peer name tbh0k netns "$K" &&
      ip -n "$A" link add tbh1 type veth peer name tbh1k netns "$K" &&
      ip -n "$A" link set tbh0 alias uplink && ip -n "$A" link set tbh1 alias uplink &&
      ip -n "$A" addr add 10.201.0.1/30 dev tbh0 && ip -n "$K" addr add 10.201.0.2/30 dev tbh0k &&
      ip -n "$A" addr add 10.201.1.1/30 dev tbh1 && ip -n "$K" addr add 10.201.1.2/30 dev tbh1k &&
      ip -n "$A" link set tbh0 up && ip -n "$A" link set tbh1 up &&
      ip -n "$K" link set tbh0k up && ip -n "$K" link set tbh1k up; then
      # ip netns exec mounts the namespace's own /sys, where its adapters live
      TARVELO_BH_AD_ALANI="$A" ip netns exec "$A" bash "${BASH_SOURCE[0]}" "$@"
      exit $?
    fi
    AD_NEDEN="the namespaces or the veth pairs were refused on this machine"
  fi
  echo "boru_hatti: $AD_NEDEN: the pipeline runs on this machine's network, without the two adapters of one alias" >&2
fi

D=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo_prometheus.XXXXXX")
PIDLER=()
# stops the last started first: the agent flushes to a central store that
# still listens, instead of waiting out its flush deadline
bitir() {
  local I
  for ((I = ${#PIDLER[@]} - 1; I >= 0; I--)); do
    kill "${PIDLER[I]}" 2>/dev/null
    wait "${PIDLER[I]}" 2>/dev/null
  done
  rm -rf "$D"
}
trap bitir EXIT

HATA=0
hata() { echo "boru_hatti: HATA: $*" >&2; HATA=1; }
gunlukler() { for G in "$D"/*.gunluk; do echo "--- $G" >&2; tail -n 15 "$G" >&2; done; }

# three ports the system chose as free (bound to 0), released for the programs
read -r P_TARVELO P_MERKEZ P_AJAN < <(python3 -c '
import socket
s = [socket.socket() for _ in range(3)]
for k in s: k.bind(("127.0.0.1", 0))
print(*[k.getsockname()[1] for k in s])
for k in s: k.close()')

BELIRTEC="boru-hatti-$RANDOM$RANDOM"
printf '%s' "$BELIRTEC" > "$D/belirtec"
chmod 600 "$D/belirtec"

# --- the machine
mkdir "$D/makine"
cp "$PROGRAM" "$D/makine/tarvelo"
printf '[http]\nport=%s\nbelirtec=%s\nmetrik_surec=50\n' "$P_TARVELO" "$BELIRTEC" > "$D/makine/tarvelo.ini"
"$D/makine/tarvelo" --penceresiz > "$D/tarvelo.gunluk" 2>&1 &
PIDLER+=($!)

# --- the central store, with the README's rules loaded
cp "$ORNEK/kurallar.yml" "$D/kurallar.yml"
cat > "$D/merkez.yml" <<YML
global:
  evaluation_interval: 1s
rule_files:
  - kurallar.yml
YML
prometheus --config.file="$D/merkez.yml" --storage.tsdb.path="$D/merkez" \
  --web.listen-address="127.0.0.1:$P_MERKEZ" --web.enable-remote-write-receiver > "$D/merkez.gunluk" 2>&1 &
PIDLER+=($!)

# --- the agent: file-based discovery of its one target, the token from a file
cat > "$D/yerel.yml" <<YML
- targets: ['127.0.0.1:$P_TARVELO']
  labels:
    instance: boru-hatti
YML
cat > "$D/ajan.yml" <<YML
global:
  scrape_interval: 1s
  scrape_timeout: 1s
scrape_configs:
  - job_name: tarvelo
    authorization:
      credentials_file: belirtec
    file_sd_configs:
      - files: [yerel.yml]
remote_write:
  - url: http://127.0.0.1:$P_MERKEZ/api/v1/write
    queue_config:
      batch_send_deadline: 1s
YML
prometheus --enable-feature=agent --config.file="$D/ajan.yml" --storage.agent.path="$D/ajan" \
  --storage.remote.flush-deadline=5s \
  --web.listen-address="127.0.0.1:$P_AJAN" > "$D/ajan.gunluk" 2>&1 &
PIDLER+=($!)

# the value of an instant query at the central store, or nothing
sorgu() {
  curl -sf --max-time 5 "http://127.0.0.1:$P_MERKEZ/api/v1/query" --data-urlencode "query=$1" |
    jq -r '.data.result[0].value[1] // empty' 2>/dev/null
}
# waits up to 40 s for a query to give a value
bekle() {
  local SON=$((SECONDS + 40)) V
  while [ $SECONDS -lt $SON ]; do
    V=$(sorgu "$1")
    if [ -n "$V" ]; then echo "$V"; return 0; fi
    sleep 0.5
  done
  return 1
}

# --- the program's own text, before the pipeline has had its first scrape
SON=$((SECONDS + 20))
until curl -sf --max-time 5 -H "Authorization: Bearer $BELIRTEC" "http://127.0.0.1:$P_TARVELO/metrics" -o "$D/metrics.txt"; do
  [ $SECONDS -lt $SON ] || { hata "tarvelo did not answer /metrics"; gunlukler; exit 1; }
  sleep 0.2
done
if ! promtool check metrics < "$D/metrics.txt" > "$D/promtool.txt" 2>&1 || [ -s "$D/promtool.txt" ]; then
  hata "promtool check metrics: $(cat "$D/promtool.txt")"
fi
grep -q '^tarvelo_process_resident_bytes{pid="' "$D/metrics.txt" || hata "metrik_surec=50 lists no process"
# the listed processes' own disk counters, each series with its owner
grep -q '^tarvelo_process_disk_read_bytes_total{pid="[0-9]*",name=".*",user="[^"]' "$D/metrics.txt" ||
  hata "no tarvelo_process_disk_read_bytes_total with a user label"
grep -q '^# TYPE tarvelo_process_disk_write_bytes_total counter$' "$D/metrics.txt" ||
  hata "tarvelo_process_disk_write_bytes_total is not a counter"
grep -q '^tarvelo_filesystem_free_bytes{root="/",' "$D/metrics.txt" || hata "no tarvelo_filesystem_free_bytes for /"
if [ -n "${TARVELO_BH_AD_ALANI:-}" ]; then
  for G in tbh0 tbh1; do
    grep -qx "tarvelo_network_info{device=\"$G\",adapter=\"uplink\"} 1" "$D/metrics.txt" ||
      hata "no tarvelo_network_info of $G with its alias uplink"
    grep -q "^tarvelo_network_transmit_bytes_total{device=\"$G\"} " "$D/metrics.txt" ||
      hata "no tarvelo_network_transmit_bytes_total of $G"
  done
  # 2 MB out of tbh0 only, to its far end (nothing listens there: the
  # datagrams are counted when sent)
  python3 -c '
import socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
for _ in range(2000): s.sendto(b"x" * 1000, ("10.201.0.2", 9))' || hata "could not send through tbh0"
else
  grep -q '^tarvelo_network_info{device="' "$D/metrics.txt" || hata "no tarvelo_network_info with a device label"
fi
KOD=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$P_TARVELO/metrics")
[ "$KOD" = 401 ] || hata "/metrics without the token answered $KOD, not 401"

# --- what arrived at the central store
if CPU=$(bekle 'tarvelo_cpu_usage_ratio{instance="boru-hatti"}'); then
  jq -en --argjson v "$CPU" '$v >= 0 and $v <= 1' > /dev/null || hata "tarvelo_cpu_usage_ratio $CPU is not in 0..1"
  echo "boru_hatti: tarvelo_cpu_usage_ratio $CPU at the central store after $SECONDS s"
else
  hata "tarvelo_cpu_usage_ratio never reached the central store"; gunlukler
fi
TOPLAM=$(curl -sf --max-time 5 -H "Authorization: Bearer $BELIRTEC" "http://127.0.0.1:$P_TARVELO/api/durum" | jq -r '.bellek.toplam')
BELLEK=$(sorgu 'tarvelo_memory_total_bytes')
if ! jq -en --argjson a "${BELLEK:-null}" --argjson b "${TOPLAM:-null}" '$a != null and $a == $b' > /dev/null; then
  hata "tarvelo_memory_total_bytes '$BELLEK' is not bellek.toplam '$TOPLAM' of /api/durum"
fi
if ! bekle 'count(tarvelo_process_disk_write_bytes_total{instance="boru-hatti",user!=""}) > 0' > /dev/null; then
  hata "tarvelo_process_disk_write_bytes_total never reached the central store"
fi
if ! bekle 'rate(tarvelo_network_transmit_bytes_total[5s])' > /dev/null; then
  grep -q '^tarvelo_network_transmit_bytes_total{' "$D/metrics.txt" ||
    echo "boru_hatti: this machine shows no network adapter besides loopback" >&2
  hata "rate(tarvelo_network_transmit_bytes_total[5s]) stayed undefined"
fi
if [ -n "${TARVELO_BH_AD_ALANI:-}" ]; then
  # two series of one alias, each with its own counter, and the README's join
  # gives each its alias
  if ! bekle 'tarvelo_network_transmit_bytes_total{device="tbh0"} - ignoring (device)
              tarvelo_network_transmit_bytes_total{device="tbh1"} > 2000000' > /dev/null; then
    hata "the central store has no tbh0 counter 2 MB ahead of tbh1's: $(sorgu 'count(tarvelo_network_transmit_bytes_total)') series"
  fi
  SAYI=$(sorgu 'count(rate(tarvelo_network_transmit_bytes_total[5s])
                * on (instance, device) group_left (adapter) tarvelo_network_info{adapter="uplink"})')
  [ "$SAYI" = 2 ] || hata "the alias uplink joins $SAYI series, not 2"
fi
# df's Use% of / from the central store's rule, against df itself (the two
# read at different moments: one point apart is allowed)
if KULLANIM=$(bekle 'ceil(100 * instance:tarvelo_filesystem_used:ratio{instance="boru-hatti",root="/"})'); then
  DF=$(df --output=pcent / | tail -n 1 | tr -dc 0-9)
  jq -en --argjson a "$KULLANIM" --argjson b "${DF:-null}" '($a - $b) | fabs <= 1' > /dev/null ||
    hata "Use% of / from Prometheus is $KULLANIM, df says ${DF}"
  echo "boru_hatti: / is $KULLANIM % used at the central store, $DF % by df"
else
  hata "instance:tarvelo_filesystem_used:ratio of / never reached the central store"
fi
UP=$(sorgu 'up{job="tarvelo",instance="boru-hatti"}')
[ "$UP" = 1 ] || hata "up is '$UP', not 1"

# --- what users copy: the rules and both set-ups' configurations
promtool check rules "$ORNEK/kurallar.yml" > "$D/kurallar.txt" 2>&1 || hata "promtool check rules: $(cat "$D/kurallar.txt")"
mkdir "$D/ornek"
cp "$ORNEK"/*.yml "$D/ornek/"
printf 'ornek' > "$D/ornek/tarvelo.belirtec"
for C in merkez.yml ajan.yml; do
  promtool check config "$D/ornek/$C" > "$D/config.txt" 2>&1 || hata "promtool check config $C: $(cat "$D/config.txt")"
done

[ $HATA -eq 0 ] || exit 1
if [ -z "${TARVELO_BH_AD_ALANI:-}" ]; then
  echo "ATLANDI: the rest passed; two adapters of one alias not checked: $AD_NEDEN"
  exit 77
fi
echo "boru_hatti: tamam ($SECONDS s)"
exit 0
