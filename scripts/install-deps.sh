#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need, when
# any is missing. Runs apt-get through sudo when not root.
set -euo pipefail

# libdeflate-dev: glyphset --pdf compresses its pages with libdeflate.
# libfreetype-dev and libopencc-dev: glyphfont reads fonts through FreeType and
# finds traditional forms through OpenCC. The font packages are the sources of
# the five faces' font files that the build makes (make fonts), of 16, 24
# and 32 dots. qpdf and poppler-utils
# check the PDFs of glyphset --pdf in the tests, psutils the pages that
# glyphset --dsc writes; mandoc checks the manual pages.
packages=(cmake make g++ googletest libgtest-dev zlib1g-dev libdeflate-dev ghostscript unifont groff-base clang-format
          qpdf poppler-utils psutils mandoc libfreetype-dev libopencc-dev
          xfonts-intl-chinese xfonts-base xfonts-wqy fonts-wqy-microhei fonts-lxgw-wenkai
          fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming
          "$@")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
