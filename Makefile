# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build test demo test-sanitize clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DGLYPHSET_SANITIZE=ON
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

# The main job on the bundled example: typeset examples/sample.gb with the
# song16.fon that the build makes from Unifont, then turn the document into a
# PDF and its first page into a PNG.
DEMO ?= out
demo: build
	@test -f $(BUILD)/fonts/song16.fon || { echo "demo: $(BUILD)/fonts/song16.fon was not made; is the unifont package installed?" >&2; exit 1; }
	@test -x $(BUILD)/glyphset/glyphset || { echo "demo: $(BUILD)/glyphset/glyphset was not built" >&2; exit 1; }
	mkdir -p $(DEMO)
	cp $(BUILD)/fonts/song16.fon $(DEMO)/song16.fon
	cd $(DEMO) && $(abspath $(BUILD))/glyphset/glyphset $(CURDIR)/examples/sample.gb sample.ps
	cd $(DEMO) && ps2pdf sample.ps sample.pdf
	cd $(DEMO) && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -dFirstPage=1 -dLastPage=1 -sOutputFile=sample-1.png sample.ps
	@echo "demo: $(abspath $(DEMO))/sample.ps, sample.pdf and sample-1.png (page 1)"

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(DEMO)
