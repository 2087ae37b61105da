// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient arrays of multi-scan JPEG pictures, in memory kept from one picture to the next.
#include "toolkit/jpeg/jpeg_coefficient_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include <jerror.h>

namespace toolkit::jpegmemory {

// One virtual block array as libjpeg's coefficient controller asks for it, always wholly in
// memory. Rows are cleared when first reached, as libjpeg's own memory manager does it.
struct CoefficientArray {
    JBLOCKARRAY rows;
    JDIMENSION rowCount;
    JDIMENSION blocksPerRow;
    JDIMENSION maxAccess;
    JDIMENSION firstUndefinedRow;
    bool preZero;
    CoefficientArray* next;
};

namespace {

// A block larger than this is not kept: such a picture is rare, and decoded alone.
constexpr std::size_t kLargestKept = std::size_t{128} << 20;

// The one block kept between decodes, for the whole process: decodes of large pictures take
// turns (see view::DecodeBudget), so one block serves them all.
struct Kept {
    std::mutex mutex;
    void* block = nullptr;
    std::size_t size = 0;
};

Kept& kept() {
    static Kept instance;
    return instance;
}

// A block of at least size bytes, the kept one when it is large enough; null when there is no
// memory for it.
void* takeBlock(std::size_t size, std::size_t& got) {
    Kept& k = kept();
    void* tooSmall = nullptr;
    {
        const std::lock_guard lock(k.mutex);
        if (k.block && k.size >= size) {
            got = std::exchange(k.size, 0);
            return std::exchange(k.block, nullptr);
        }
        tooSmall = std::exchange(k.block, nullptr);
        k.size = 0;
    }
    std::free(tooSmall);
    got = size;
    return std::malloc(size);
}

void keepBlock(void* block, std::size_t size) {
    Kept& k = kept();
    if (block && size <= kLargestKept) {
        const std::lock_guard lock(k.mutex);
        if (size > k.size) {
            std::swap(block, k.block);
            k.size = size;
        }
    }
    std::free(block);
}

CoefficientMemory& memoryOf(j_common_ptr c) {
    return *static_cast<CoefficientMemory*>(c->client_data);
}

jvirt_barray_ptr requestArray(j_common_ptr c, int pool, boolean preZero, JDIMENSION blocksPerRow,
                              JDIMENSION rowCount, JDIMENSION maxAccess) {
    if (pool != JPOOL_IMAGE) {
        ERREXIT1(c, JERR_BAD_POOL_ID, pool);
    }
    CoefficientMemory& memory = memoryOf(c);
    auto* array = static_cast<CoefficientArray*>(
        (*c->mem->alloc_small)(c, JPOOL_IMAGE, sizeof(CoefficientArray)));
    *array = CoefficientArray{nullptr, rowCount,     blocksPerRow, maxAccess,
                              0,       preZero != 0, memory.arrays};
    memory.arrays = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

void realizeArrays(j_common_ptr c) {
    CoefficientMemory& memory = memoryOf(c);
    memory.realizeOthers(c);
    std::size_t size = 0;
    for (CoefficientArray* a = memory.arrays; a; a = a->next) {
        size += std::size_t{a->rowCount} * a->blocksPerRow * sizeof(JBLOCK);
    }
    // As libjpeg's own manager: more than the decompressor may use would need a backing store.
    if (size > static_cast<std::size_t>(c->mem->max_memory_to_use)) {
        ERREXIT(c, JERR_NO_BACKING_STORE);
    }
    if (size > memory.blockSize) {
        keepBlock(std::exchange(memory.block, nullptr), memory.blockSize);
        memory.block = takeBlock(size, memory.blockSize);
        if (!memory.block) {
            memory.blockSize = 0;
            ERREXIT1(c, JERR_OUT_OF_MEMORY, 10);
        }
    }
    auto* next = static_cast<JBLOCK*>(memory.block);
    for (CoefficientArray* a = memory.arrays; a; a = a->next) {
        a->rows = static_cast<JBLOCKARRAY>(
            (*c->mem->alloc_large)(c, JPOOL_IMAGE, std::size_t{a->rowCount} * sizeof(JBLOCKROW)));
        for (JDIMENSION row = 0; row < a->rowCount; ++row) {
            a->rows[row] = next;
            next += a->blocksPerRow;
        }
    }
}

// As libjpeg's own: a writer moves the defined part on; a reader may look ahead of it and sees
// zeros there.
JBLOCKARRAY accessArray(j_common_ptr c, jvirt_barray_ptr handle, JDIMENSION startRow,
                        JDIMENSION rowCount, boolean writable) {
    auto* array = reinterpret_cast<CoefficientArray*>(handle);
    const JDIMENSION endRow = startRow + rowCount;
    if (endRow > array->rowCount || rowCount > array->maxAccess || !array->rows) {
        ERREXIT(c, JERR_BAD_VIRTUAL_ACCESS);
    }
    if (array->firstUndefinedRow < endRow) {
        if (array->firstUndefinedRow < startRow && writable) {
            ERREXIT(c, JERR_BAD_VIRTUAL_ACCESS);
        }
        if (!array->preZero && !writable) {
            ERREXIT(c, JERR_BAD_VIRTUAL_ACCESS);
        }
        JDIMENSION row = std::max(array->firstUndefinedRow, startRow);
        if (writable) {
            array->firstUndefinedRow = endRow;
        }
        for (; array->preZero && row < endRow; ++row) {
            std::memset(array->rows[row], 0, std::size_t{array->blocksPerRow} * sizeof(JBLOCK));
        }
    }
    return array->rows + startRow;
}

}  // namespace

void install(j_decompress_ptr c, CoefficientMemory& memory) {
    memory = CoefficientMemory{nullptr, nullptr, 0, c->mem->realize_virt_arrays};
    c->client_data = &memory;
    c->mem->request_virt_barray = &requestArray;
    c->mem->realize_virt_arrays = &realizeArrays;
    c->mem->access_virt_barray = &accessArray;
}

void forgetArrays(CoefficientMemory& memory) {
    memory.arrays = nullptr;
}

void giveBack(CoefficientMemory& memory) {
    keepBlock(memory.block, memory.blockSize);
    memory.block = nullptr;
    memory.blockSize = 0;
    memory.arrays = nullptr;
}

void releaseKept() {
    Kept& k = kept();
    void* block = nullptr;
    {
        const std::lock_guard lock(k.mutex);
        block = std::exchange(k.block, nullptr);
        k.size = 0;
    }
    std::free(block);
}

}  // namespace toolkit::jpegmemory
