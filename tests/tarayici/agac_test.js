#!/usr/bin/env node
// The dashboard's process tree keeps the window's rules: children under
// their parent in the given order, orphans and self-parents as roots, loops
// cut at their lowest PID with every process once, a filter's matches with
// their ancestors, collapsed PIDs that are gone forgotten.
"use strict";
const assert = require("assert");
const path = require("path");
const Tarvelo = require(path.join(process.argv[2] || path.join(__dirname, "..", "..", "web"), "tarvelo.js"));

const S = (APid, AUst, AAd) => ({ pid: APid, ust_pid: AUst, ad: AAd || "s" + APid });
// rows as "PID@depth", "+" collapsed, "-" expanded
const gorunum = (ASatirlar) => ASatirlar.map((A) => A.surec.pid + "@" + A.derinlik + (A.altVar ? (A.acik ? "-" : "+") : ""));

// 1 ─┬ 10 ── 30 ── 40, 20, 50 (already in display order)
const makine = [S(1, 0, "init"), S(50, 1, "Xorg"), S(20, 1, "cron"), S(10, 1, "sshd"), S(30, 10, "bash"), S(40, 30, "top")];
const durumlar = [
  // [açıklama, süreçler, süzgeç kutusu, daraltılanlar, beklenen]
  ["children under parents, siblings in order", makine, "", [], ["1@0-", "50@1", "20@1", "10@1-", "30@2-", "40@3"]],
  ["filter: matches with their ancestors", makine, "TOP", [], ["1@0-", "10@1-", "30@2-", "40@3"]],
  ["filter by whole PID", makine, "20", [], ["1@0-", "20@1"]],
  ["collapsed parent hides its children", makine, "", [10], ["1@0-", "50@1", "20@1", "10@1+"]],
  ["orphan and gone parent are roots", [S(6, 99), S(7, 6), S(5, 0)], "", [], ["6@0-", "7@1", "5@0"]],
  ["no ust_pid: a root", [S(3, null), S(4, 3), S(8)], "", [], ["3@0-", "4@1", "8@0"]],
  ["PID 0 and 1 parents of themselves", [S(1, 1), S(0, 0), S(4, 0), S(8, 1)], "", [], ["1@0-", "8@1", "0@0-", "4@1"]],
  ["loop a-b-a cut at its lowest PID", [S(70, 60), S(80, 70), S(60, 70)], "", [], ["60@0-", "70@1-", "80@2"]],
  ["loop of three with a tail", [S(2, 9), S(3, 2), S(9, 3), S(11, 9), S(12, 11)], "", [], ["2@0-", "3@1-", "9@2-", "11@3-", "12@4"]],
];
for (const [ne, surecler, kutu, kapali, beklenen] of durumlar) {
  const k = new Set(kapali);
  assert.deepStrictEqual(gorunum(Tarvelo.SurecAgaci(surecler, Tarvelo.SuzgecMetni(kutu), k)), beklenen, ne);
}
// a collapsed process that is gone is forgotten
const k = new Set([10, 777]);
Tarvelo.SurecAgaci(makine, "", k);
assert.deepStrictEqual([...k], [10], "gone PIDs are dropped");
console.log("ağaç denetimleri geçti: " + (durumlar.length + 1));
