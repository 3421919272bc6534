#include "levels/table_name.h"

// Resource names of the packaged levels, by difficulty and level index; the
// design part of each name is the level's own and follows no rule.
const std::string TableName::NameLevelEasybuf[TableName::LevelTableSize] = {
    "mj_01_L121", "mj_02_L103", "mj_03_Y53", "mj_04_L66", "mj_05_Y29", "mj_06_L13",
    "mj_07_L25", "mj_08_L114", "mj_09_L52", "mj_10_Y84", "mj_11_L23", "mj_12_L48",
    "mj_13_L115", "mj_14_L47", "mj_15_Y81", "mj_16_Y68", "mj_17_Y66", "mj_18_Y93",
    "mj_19_Y61", "mj_20_Y113", "mj_21_Y52", "mj_22_Y25", "mj_23_L112", "mj_24_L40",
    "mj_25_L101", "mj_26_L64", "mj_27_Y03", "mj_28_L102", "mj_29_Y07", "mj_30_Y102",
    "mj_31_Y26", "mj_32_L49", "mj_33_Y87", "mj_34_Y67", "mj_35_Y90", "mj_36_L08",
    "mj_37_Y48", "mj_38_L116", "mj_39_Y78", "mj_40_L36", "mj_41_Y47", "mj_42_Y69",
    "mj_43_L98", "mj_44_Y51", "mj_45_Y96", "mj_46_L15", "mj_47_L28", "mj_48_L108",
    "mj_49_Y86", "mj_50_L104", "mj_51_Y42", "mj_52_Y04", "mj_53_Y105", "mj_54_Y58",
    "mj_55_L120", "mj_56_Y65", "mj_57_Y54", "mj_58_Y101", "mj_59_L45", "mj_60_Y109",
    "mj_61_L75", "mj_62_Y09", "mj_63_Y108", "mj_64_Y19", "mj_65_Y92", "mj_66_L79",
    "mj_67_Y13", "mj_68_Y110", "mj_69_Y08", "mj_70_L87", "mj_71_Y28", "mj_72_L30",
    "mj_73_Y91", "mj_74_Y34", "mj_75_Y100", "mj_76_Y24", "mj_77_L63", "mj_78_Y97",
    "mj_79_Y02", "mj_80_Y83", "mj_81_L80", "mj_82_L44", "mj_83_L109", "mj_84_Y14",
    "mj_85_L113", "mj_86_Y39", "mj_87_L57", "mj_88_L119", "mj_89_L77", "mj_90_Y106",
    "mj_91_L73", "mj_92_Y55", "mj_93_Y99", "mj_94_L46", "mj_95_Y117", "mj_96_Y79",
    "mj_97_L61", "mj_98_L99", "mj_99_L42", "mj_100_Y82", "mj_101_L35", "mj_102_L54",
    "mj_103_L117", "mj_104_Y45", "mj_105_Y107", "mj_106_Y56", "mj_107_L21", "mj_108_Y85",
    "mj_109_L72", "mj_110_Y88", "mj_111_Y23", "mj_112_L65", "mj_113_Y104", "mj_114_L38",
    "mj_115_L111", "mj_116_Y27", "mj_117_L16", "mj_118_L94", "mj_119_Y71", "mj_120_Y118",
    "mj_121_L55", "mj_122_Y33", "mj_123_L97", "mj_124_Y63", "mj_125_L110", "mj_126_L20",
    "mj_127_L07", "mj_128_L92", "mj_129_Y70", "mj_130_Y112", "mj_131_L12", "mj_132_Y57",
    "mj_133_L90", "mj_134_Y73", "mj_135_L89", "mj_136_L56", "mj_137_L06", "mj_138_Y120",
    "mj_139_L71", "mj_140_L84", "mj_141_Y59", "mj_142_L31", "mj_143_Y94", "mj_144_L68",
    "mj_145_Y111", "mj_146_Y05", "mj_147_Y76", "mj_148_L100", "mj_149_L51", "mj_150_Y103",
    "mj_151_L41", "mj_152_Y72", "mj_153_L91", "mj_154_Y36", "mj_155_Y114", "mj_156_L62",
    "mj_157_Y22", "mj_158_L88", "mj_159_Y41", "mj_160_L85", "mj_161_Y64", "mj_162_L17",
    "mj_163_Y115", "mj_164_L19", "mj_165_Y119", "mj_166_L53", "mj_167_Y80", "mj_168_Y89",
    "mj_169_L43", "mj_170_Y116", "mj_171_L58", "mj_172_Y60", "mj_173_L82", "mj_174_Y30",
    "mj_175_L83", "mj_176_L04", "mj_177_Y06", "mj_178_L81", "mj_179_L01", "mj_180_Y95",
    "",
};

const std::string TableName::NameLevelHardbuf[TableName::LevelTableSize] = {
    "mj_01_L107", "mj_02_L82", "mj_03_Y83", "mj_04_L57", "mj_05_Y08", "mj_06_L79",
    "mj_07_L73", "mj_08_Y39", "mj_09_L74", "mj_10_L104", "mj_11_Y13", "mj_12_L18",
    "mj_13_L50", "mj_14_L41", "mj_15_L101", "mj_16_L31", "mj_17_L56", "mj_18_Y67",
    "mj_19_L69", "mj_20_Y92", "mj_21_L75", "mj_22_L76", "mj_23_L80", "mj_24_L64",
    "mj_25_L86", "mj_26_L63", "mj_27_Y14", "mj_28_Y18", "mj_29_Y15", "mj_30_Y81",
    "mj_31_L68", "mj_32_L54", "mj_33_Y55", "mj_34_Y57", "mj_35_L16", "mj_36_L46",
    "mj_37_L01", "mj_38_L28", "mj_39_L19", "mj_40_L90", "mj_41_L40", "mj_42_L58",
    "mj_43_L45", "mj_44_L27", "mj_45_Y84", "mj_46_L55", "mj_47_L23", "mj_48_L07",
    "mj_49_L60", "mj_50_L100", "mj_51_L48", "mj_52_L70", "mj_53_L49", "mj_54_L13",
    "mj_55_L95", "mj_56_L25", "mj_57_L44", "mj_58_Y01", "mj_59_L34", "mj_60_Y82",
    "mj_61_L35", "mj_62_L11", "mj_63_L32", "mj_64_Y04", "mj_65_L89", "mj_66_L42",
    "mj_67_L09", "mj_68_L03", "mj_69_Y05", "mj_70_Y85", "mj_71_L52", "mj_72_L29",
    "mj_73_L08", "mj_74_Y16", "mj_75_L103", "mj_76_Y11", "mj_77_L47", "mj_78_L33",
    "mj_79_Y25", "mj_80_L99", "mj_81_L71", "mj_82_L38", "mj_83_Y27", "mj_84_L77",
    "mj_85_Y89", "mj_86_Y31", "mj_87_L51", "mj_88_L72", "mj_89_Y03", "mj_90_L106",
    "mj_91_L62", "mj_92_Y06", "mj_93_Y45", "mj_94_L15", "mj_95_Y86", "mj_96_Y28",
    "mj_97_L66", "mj_98_L65", "mj_99_L10", "mj_100_L105", "mj_101_Y12", "mj_102_L78",
    "mj_103_Y52", "mj_104_Y23", "mj_105_Y88", "mj_106_L06", "mj_107_L39", "mj_108_L36",
    "mj_109_Y72", "mj_110_Y91", "mj_111_L12", "mj_112_Y56", "mj_113_L59", "mj_114_Y38",
    "mj_115_L97", "mj_116_Y42", "mj_117_Y64", "mj_118_L67", "mj_119_L30", "mj_120_L85",
    "mj_121_Y17", "mj_122_Y47", "mj_123_Y70", "mj_124_Y40", "mj_125_Y93", "mj_126_Y07",
    "mj_127_Y80", "mj_128_Y32", "mj_129_L61", "mj_130_Y90", "mj_131_Y24", "mj_132_Y61",
    "mj_133_Y21", "mj_134_Y73", "mj_135_L94", "mj_136_L43", "mj_137_Y33", "mj_138_Y59",
    "mj_139_L26", "mj_140_L88", "mj_141_Y20", "mj_142_Y65", "mj_143_Y46", "mj_144_L17",
    "mj_145_Y87", "mj_146_Y60", "mj_147_Y49", "mj_148_Y37", "mj_149_Y30", "mj_150_L92",
    "mj_151_Y66", "mj_152_Y69", "mj_153_L37", "mj_154_Y41", "mj_155_L93", "mj_156_Y62",
    "mj_157_Y35", "mj_158_L53", "mj_159_L02", "mj_160_L87", "mj_161_Y53", "mj_162_Y76",
    "mj_163_L05", "mj_164_Y36", "mj_165_L84", "mj_166_Y51", "mj_167_Y58", "mj_168_Y10",
    "mj_169_L24", "mj_170_L83", "mj_171_Y75", "mj_172_Y54", "mj_173_Y29", "mj_174_Y71",
    "mj_175_Y95", "mj_176_Y77", "mj_177_Y48", "mj_178_L20", "mj_179_Y50", "mj_180_L96",
    "",
};

const std::string& TableName::LevelName(int diff, int level) {
  static const std::string none;
  if (level < 0 || level >= LevelTableSize) return none;
  return diff != 0 ? NameLevelHardbuf[level] : NameLevelEasybuf[level];
}

bool TableName::InCatalogue(int diff, int level) { return (diff == 0 || diff == 1) && level >= 0 && level < LevelCount; }

std::string TableName::Label(int diff, int level) {
  if (level == EditorLevel) return "EDIT";
  return std::string(diff != 0 ? "H-" : "E-") + std::to_string(level + 1);
}
