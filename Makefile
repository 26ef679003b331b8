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
	cmake --build $(BUILD) -j $(JOBS) --target assets
	JOBS=$(JOBS) bash scripts/build-web-deps $(ES_WEB_DEPS)
	@# One writer of the browser build at a time (test runs of several desktop builds share it).
	NODE_PATH=/usr/share/nodejs flock $(abspath $(WEB_BUILD)).lock sh -c '\
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DES_WEB_DEPS=$(ES_WEB_DEPS) -DES_HOST_ASSETS=$(abspath $(BUILD))/assets >/dev/null && \
	  cmake --build $(WEB_BUILD) -j $(JOBS)'

web-serve:
	@test -f $(WEB_BUILD)/elastic-sprint.wasm || { echo "No browser build in $(WEB_BUILD): run make web first" >&2; exit 1; }
	@echo "Elastic Sprint in the browser: http://$(WEB_HOST):$(WEB_PORT)/  (Ctrl+C stops)"
	@python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST) --directory $(WEB_BUILD)
