# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build test demo fonts test-sanitize fuzz stress clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Speed against paps, enscript, figlet and cat of the outputs; not a test.
# Installs its tools, builds build-bench (Release) and prints a table.
.PHONY: bench
bench:
	bash bench/run.sh

test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DGLYPHSET_SANITIZE=ON
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

# Each fuzz harness under libFuzzer (clang, with ASan and UBSan) for
# FUZZ_SECONDS; prints executions and coverage. Findings land in
# $(BUILD)-fuzz/findings.
FUZZ_SECONDS ?= 60
FUZZERS ?= glyphset_run_fuzzer pdf_run_fuzzer glyphart_run_fuzzer statement_reader_fuzzer \
	number_text_fuzzer option_number_fuzzer text_decoder_fuzzer hex_font_fuzzer bdf_font_fuzzer
fuzz:
	@bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DGLYPHSET_SANITIZE=ON -DGLYPHSET_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers
	bash fuzz/run.sh $(BUILD)-fuzz/fuzz $(FUZZ_SECONDS) $(FUZZERS)

# Hostile files too big for the test suite (a 1 GB input, a sparse font of
# several gigabytes, ...): time and peak memory of each run.
stress: build
	bash fuzz/stress.sh $(BUILD)

# The main job on the bundled example: typeset examples/sample.gb, which
# switches among the five fonts, with the fonts that the build makes, as
# PostScript and as PDF, lines broken between words (so no line begins with
# a Chinese comma), whatever GLYPHSET_OPTIONS holds, and turn the first page of the PostScript into a PNG. At 115.2 dpi
# each pixel of a 10-point glyph is one device pixel; at 100 dpi rows and
# columns of the glyphs would be lost.
DEMO ?= out
# Builds only what the demo needs: the three programs and the fonts, no tests.
demo: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target glyphset glyphart glyphfont font_files
	@test -f $(BUILD)/fonts/song16.fon || { echo "demo: $(BUILD)/fonts/song16.fon was not made; is the xfonts-intl-chinese or unifont package installed?" >&2; exit 1; }
	@test -x $(BUILD)/glyphset/glyphset || { echo "demo: $(BUILD)/glyphset/glyphset was not built" >&2; exit 1; }
	mkdir -p $(DEMO)
	cp $(BUILD)/fonts/*.fon $(BUILD)/fonts/*.uni $(DEMO)/
	cd $(DEMO) && env -u GLYPHSET_OPTIONS $(abspath $(BUILD))/glyphset/glyphset --wrap=words $(CURDIR)/examples/sample.gb sample.ps
	cd $(DEMO) && env -u GLYPHSET_OPTIONS $(abspath $(BUILD))/glyphset/glyphset --wrap=words --pdf $(CURDIR)/examples/sample.gb sample.pdf
	cd $(DEMO) && env -u GLYPHSET_OPTIONS $(abspath $(BUILD))/glyphset/glyphset --wrap=words --pdf --dots=32 $(CURDIR)/examples/sample.gb sample-32.pdf
	cd $(DEMO) && gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=letter -sDEVICE=png16m -r115.2 -dFirstPage=1 -dLastPage=1 -sOutputFile=sample-1.png sample.ps
	@echo "demo: $(abspath $(DEMO))/sample.ps, sample.pdf, sample-32.pdf (32-dot glyphs) and sample-1.png (page 1)"

# The README's picture, docs/sample-page.png: the demo's first page at 230.4
# dpi in gray, 2 x 2 device pixels to each glyph pixel of 10-point characters.
.PHONY: sample-page
sample-page: demo
	gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=letter -sDEVICE=pnggray -r230.4 -dFirstPage=1 -dLastPage=1 -sOutputFile=docs/sample-page.png $(DEMO)/sample.ps

# The README's second picture, docs/sample-dots.png: the sample's line of the
# song face at 600 dpi, drawn from the 16-, 24- and 32-dot files, side by
# side (12 points: 100 device pixels high; the picture is 13 points high).
.PHONY: sample-dots
sample-dots: demo
	cd $(DEMO) && for dots in 16 24 32; do \
		$(abspath $(BUILD))/glyphset/glyphset --dots=$$dots $(CURDIR)/examples/sample.gb line.ps 2>/dev/null && \
		gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r600 -dDEVICEWIDTHPOINTS=158 \
			-dDEVICEHEIGHTPOINTS=13 -dFIXEDMEDIA -dFirstPage=1 -dLastPage=1 -sOutputFile=line-$$dots.pgm \
			-c "<</BeginPage {pop -70 -590.5 translate}>> setpagedevice" -f line.ps || exit 1; \
	done
	python3 scripts/sample-dots.py docs/sample-dots.png $(DEMO)/line-16.pgm $(DEMO)/line-24.pgm $(DEMO)/line-32.pgm

# Installs the programs, the fonts the build made, the manual pages, the README
# and the examples under PREFIX (staged under DESTDIR when given). PREFIX is
# compiled into the programs, which look for their fonts in PREFIX/share.
PREFIX ?= /usr/local
.PHONY: install deb
install: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
		-DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)
	@test -f $(BUILD)/fonts/song16.fon || { echo "install: $(BUILD)/fonts/song16.fon was not made; is the unifont package installed?" >&2; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

# A Debian package, built for the prefix /usr in a build folder of its own so
# that the installed programs find the installed fonts, then checked with
# lintian (any error fails the target).
deb:
	@bash scripts/install-deps.sh dpkg-dev lintian
	cmake -S . -B $(BUILD)-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DBUILD_TESTING=OFF
	cmake --build $(BUILD)-deb -j $(JOBS)
	@test -f $(BUILD)-deb/fonts/song16.fon || { echo "deb: $(BUILD)-deb/fonts/song16.fon was not made; is the unifont package installed?" >&2; exit 1; }
	cd $(BUILD)-deb && cpack -G DEB
	@if command -v lintian >/dev/null; then \
		echo "lintian $(BUILD)-deb/glyphset_*.deb"; lintian --fail-on error $(BUILD)-deb/glyphset_*.deb; \
	else echo "deb: lintian is not installed; the package was not checked" >&2; fi
	@echo "deb: $$(ls $(abspath $(BUILD))-deb/*.deb)"

# The five font files in $(BUILD)/fonts, made from Debian's font packages
# (installed when missing), with a coverage report and specimen pages of each
# in $(BUILD)/font-reports.
fonts: build
	cmake --build $(BUILD) --target fonts
	@grep -h "GB 2312 characters" $(BUILD)/font-reports/*.txt
	@echo "fonts: $(abspath $(BUILD))/fonts; reports and specimens in $(abspath $(BUILD))/font-reports"

# Every folder the targets above make: the builds (bench/run.sh builds in
# build-bench) and the demo's output.
clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz $(BUILD)-deb build-bench $(DEMO)
