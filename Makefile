BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	@bash scripts/install-deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/elastic-sprint $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target bench

clean:
	rm -rf $(BUILD)

# The browser build: the game for WebAssembly in $(WEB_BUILD), its assets from the desktop build's
# generators; `make web-serve` serves it on $(WEB_HOST) (127.0.0.1 unless set).
WEB_BUILD   ?= build-web
WEB_HOST    ?= 127.0.0.1
WEB_PORT    ?= 8080
ES_WEB_DEPS ?= $(HOME)/.cache/elastic-sprint/web-deps

.PHONY: web web-serve

web: deps configure
	@bash scripts/install-deps --web
	@# A desktop build configured before Emscripten and Chromium were here learns of the browser test.
	@grep -qs web.BrowserTest $(BUILD)/CTestTestfile.cmake || cmake $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target assets
	JOBS=$(JOBS) bash scripts/build-web-deps $(ES_WEB_DEPS)
	@# One writer of the browser build at a time (test runs of several desktop builds share it). The
	@# compiler cache sees paths below the source folder as relative: another checkout reuses its objects.
	NODE_PATH=/usr/share/nodejs CCACHE_BASEDIR=$(CURDIR) flock $(abspath $(WEB_BUILD)).lock sh -c '\
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DES_WEB_DEPS=$(ES_WEB_DEPS) -DES_HOST_ASSETS=$(abspath $(BUILD))/assets >/dev/null && \
	  cmake --build $(WEB_BUILD) -j $(JOBS)'

web-serve:
	@test -f $(WEB_BUILD)/elastic-sprint.wasm || { echo "No browser build in $(WEB_BUILD): run make web first" >&2; exit 1; }
	@node web/server.mjs $(WEB_BUILD) --host $(WEB_HOST) --port $(WEB_PORT)

# Hardening. `make fuzz`: every libFuzzer target (clang, address and undefined-behaviour sanitizers) for
# FUZZ_SECONDS each. `make soak`: SOAK_RACES autoplayed races headless, then SOAK_INPUT_RACES with random
# pointer and key input; memory, pools and the log must stay quiet. `make asan`: the sanitizer build in
# ASAN_BUILD runs the tests and a short game run; ASAN_SKIP (folders, e.g. "tests/integration") leaves
# those out, and then only the game and the remaining tests are built.
FUZZ_BUILD       ?= build-fuzz
FUZZ_SECONDS     ?= 60
FUZZ_JOBS        ?= $(JOBS)
SOAK_RACES       ?= 1000
SOAK_INPUT_RACES ?= 100
SOAK_ENV          = ES_ASSET_DIR=$(abspath $(BUILD))/assets SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
ASAN_BUILD       ?= build-asan
ASAN_SKIP        ?=
# -O1 and line tables only: a quicker, smaller build whose reports still name file and line.
ASAN_FLAGS        = -DES_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
                    -DES_SKIP="$(subst $() ,;,$(strip $(ASAN_SKIP)))"
ASAN_ENV          = ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                    LSAN_OPTIONS=suppressions=$(abspath .ci/lsan.supp):print_suppressions=0 ALSOFT_DRIVERS=null
asan_tests        = $$(ninja -C $(ASAN_BUILD) -t targets all | grep -E '^tests/[^:]*: CXX_EXECUTABLE_LINKER' | cut -d: -f1)

.PHONY: fuzz soak asan

fuzz: deps
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

soak: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target soak
	$(SOAK_ENV) ./$(BUILD)/tools/soak/soak --races $(SOAK_RACES)
	$(SOAK_ENV) ./$(BUILD)/tools/soak/soak --races $(SOAK_INPUT_RACES) --random-input

# The sanitizers test the game and the engine, not the content generators: where a desktop build is
# there, its assets are brought up to date and used as they are.
asan_assets       = $(if $(wildcard $(BUILD)/build.ninja),-DES_PREBUILT_ASSETS=$(abspath $(BUILD))/assets)

asan: deps
	$(if $(asan_assets),cmake --build $(BUILD) -j $(JOBS) --target assets)
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(ASAN_FLAGS) $(asan_assets) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS) $(if $(ASAN_SKIP),--target elastic-sprint $(asan_tests))
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -E '^web\.'
	rm -rf $(ASAN_BUILD)/smoke-save
	$(ASAN_ENV) ./$(ASAN_BUILD)/elastic-sprint --headless --races 2 --seed 7 --data-dir $(ASAN_BUILD)/smoke-save
