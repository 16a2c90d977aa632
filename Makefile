# Two commands for a fresh machine: `make run` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
SAMPLE = samples/BRIEF.TXT

.PHONY: all deps configure build run test test-sanitize test-unsigned-char bench fuzz format install clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The editor on a copy of the German sample letter, so the original stays as shipped.
run: build
	@[ -f $(BUILD)/BRIEF.TXT ] || cp $(SAMPLE) $(BUILD)/BRIEF.TXT
	@cd $(BUILD) && ./velumar BRIEF.TXT

test: build
	@scripts/check_layers.sh
	@ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure --timeout 300

test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize BUILD_TYPE=Debug \
	  CMAKE_FLAGS="-DVELUMAR_SANITIZE=ON -DVELUMAR_WERROR=ON"

# The suite with plain char unsigned, as some hosts have it: CP437 bytes must not depend on it.
test-unsigned-char:
	@$(MAKE) --no-print-directory test BUILD=build-unsigned-char CMAKE_FLAGS="-DCMAKE_CXX_FLAGS=-funsigned-char -DVELUMAR_WERROR=ON"

bench:
	@$(MAKE) --no-print-directory build BUILD=build-bench BUILD_TYPE=Release CMAKE_FLAGS=-DVELUMAR_BENCH=ON
	@bench/run.sh build-bench

# The libFuzzer targets, built with clang, each run for a short while.
fuzz:
	@scripts/fuzz.sh

# clang-format over every C++ file of the project.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build build-sanitize build-bench build-unsigned-char
