#!/usr/bin/env node
// The pages allow only their own <style> blocks, by SHA-256 hash in the
// Content-Security-Policy <meta>. This tool checks those hashes (default) or
// writes them after a style change (--yaz).
//   node tests/tarayici/csp_ozet.js [--yaz] [web klasörü]
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

const yaz = process.argv.includes("--yaz");
const klasor = process.argv.slice(2).find((A) => !A.startsWith("--")) ||
  path.join(__dirname, "..", "..", "web");

let hata = 0;
for (const ad of ["index.html", "gomulu.html"]) {
  const dosya = path.join(klasor, ad);
  const metin = fs.readFileSync(dosya, "utf8");
  const ozetler = [...metin.matchAll(/<style>([\s\S]*?)<\/style>/g)].map(
    (M) => "'sha256-" + crypto.createHash("sha256").update(M[1], "utf8").digest("base64") + "'");
  const kural = /style-src [^;"]*/;
  const olan = (metin.match(kural) || [""])[0];
  const olmali = "style-src " + ozetler.join(" ");
  if (olan === olmali) continue;
  if (yaz) {
    fs.writeFileSync(dosya, metin.replace(kural, olmali));
    console.log(ad + ": " + olmali);
  } else {
    console.error(ad + ": CSP style-src eskimiş; 'node tests/tarayici/csp_ozet.js --yaz' çalıştırın");
    hata = 1;
  }
}
process.exit(hata);
