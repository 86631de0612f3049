// The preview page in Chromium. One process, one browser and a few pages at a time, so that the
// timings the checks measure are the page's and not a crowded machine's. The groups run one
// after the other. Run with PELMORA_CLI naming pelmora-cli (ctest does); a group alone:
// PELMORA_CLI=... node --test checks/<group>.js
import './checks/carousel.js';
import './checks/effect_none.js';
import './checks/hostile_inputs.js';
import './checks/classic_code.js';
import './checks/narrow_poster.js';
import './checks/placement.js';
import './checks/self_contained.js';
