// The data-access layer: datasets, fields, field and index definitions, data sources and
// links, dataset actions, and the in-memory dataset.
#pragma once
#include "platform/db/BlobStreams.h"
#include "platform/db/DBActions.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldBuffers.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Fields.h"
#include "platform/db/MemoryDataSet.h"
