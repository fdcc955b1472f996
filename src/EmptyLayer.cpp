// Stands in as the only source of a layer whose folders hold none yet, so the
// layer's library can be built and linked.
