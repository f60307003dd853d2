# The two commands of the README: `make play` and `make test`; `make fuzz` for long fuzzing;
# `make install` (PREFIX, DESTDIR) and `make package` (a .deb) for a desktop's menu.
JOBS   ?= $(shell nproc)
BUILD  ?= build
ASAN   ?= build-asan
FUZZ   ?= build-fuzz
# libFuzzer comes with clang; 16 is the first Debian 12 clang that takes all of our C++20.
FUZZ_CXX ?= clang++-16
# Per harness: `make fuzz` fuzzes this long, `make test` FUZZ_TEST_SECONDS after replaying
# the corpora; FUZZ_IN_TEST=0 leaves them out of `make test` (they are still built).
FUZZ_SECONDS      ?= 600
FUZZ_TEST_SECONDS ?= 8
FUZZ_IN_TEST      ?= 1
PREFIX ?= /usr/local

.PHONY: deps configure build play install package test test-asan test-fuzz fuzz-build fuzz bench clean

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DNEXTSTOP_SANITIZE=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/nextstop $(ARGS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A .deb of the game installed under /usr, named by its version and architecture.
package: build
	cd $(BUILD) && cpack -G DEB

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan
	$(MAKE) test-fuzz

test-asan: deps $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

$(FUZZ)/CMakeCache.txt: | deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEXTSTOP_FUZZ=ON -DCMAKE_CXX_COMPILER=$(FUZZ_CXX)

# The core compiled by clang as well as g++: code only one of them takes fails here. What
# clang's build does differently when it runs shows in the corpus replays.
fuzz-build: deps $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j $(JOBS)

FUZZ_RUN = ASAN_SYMBOLIZER_PATH=$$($(FUZZ_CXX) -print-prog-name=llvm-symbolizer) fuzz/run $(FUZZ)

test-fuzz: fuzz-build
ifeq ($(FUZZ_IN_TEST),1)
	$(FUZZ_RUN) $(FUZZ_TEST_SECONDS)
endif

fuzz: fuzz-build
	$(FUZZ_RUN) $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bench/nextstop_bench

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
