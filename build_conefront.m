function outdir = build_conefront(outdir, varargin)
% BUILD_CONEFRONT  Builds the conefront plug-ins with this host's own mex command.
%
%   build_conefront
%   build_conefront(outdir)
%   build_conefront(outdir, mexOption, ...)
%   outdir = build_conefront(...)
%
%   Compiles the plug-ins that plugins.txt lists (conepick, frontmark, ...)
%   from the sources beside this file with the mex command of the running
%   host (MATLAB's mex, or Octave's mex, which runs mkoctfile --mex) and puts
%   the help files of toolbox/ next to them in outdir. The default outdir is build/toolbox beside this file; an empty
%   outdir also selects it, and a relative one is taken from the current
%   folder. Returns the folder as an absolute path: make the functions
%   callable with addpath(outdir).
%
%   No CMake is needed. The compiler runs with the flags of
%   cmake/build_flags.txt, as in the CMake build, so the results are the same
%   bit for bit and the speed is the same: floating-point contraction off and
%   no fast-math (-ffp-contract=off -fno-fast-math for gcc and clang,
%   /fp:precise for Microsoft Visual C++), optimised as CMake's Release build
%   (-O3 -DNDEBUG; /O2 /DNDEBUG). Further arguments are passed to mex as they
%   are, e.g. build_conefront([], '-v') shows the compiler commands.
%
%   Needs a C++17 compiler that mex is set up for (in MATLAB: mex -setup C++;
%   gcc on Linux, Xcode's clang on macOS, Microsoft Visual C++ or MinGW on
%   Windows). MATLAB builds use the separate-complex API (-R2017b), as the
%   CMake build does.
%
%   See also CONEPICK, FRONTMARK, FRONTRANK.

root = fileparts(mfilename('fullpath'));
if nargin < 1 || isempty(outdir)
  outdir = fullfile(root, 'build', 'toolbox');
elseif ~ispc() && (strcmp(outdir, '~') || strncmp(outdir, '~/', 2))
  outdir = [getenv('HOME') outdir(2:end)];
elseif ~isAbsolute(outdir)
  outdir = fullfile(pwd, outdir);
end
if ~exist(outdir, 'dir')
  [made, message] = mkdir(outdir);
  if ~made
    error('build_conefront:outdir', 'Cannot create the folder %s: %s', outdir, message);
  end
end

inOctave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
matlabFlags = {};
if inOctave
  restoreCxxFlags = flagsForOctave(root); %#ok<NASGU> puts CXXFLAGS back on return
else
  matlabFlags = flagsForMatlab(root);
end

common = cppFilesIn(fullfile(root, 'common'));
plugins = readPluginList(root);
for p = 1:numel(plugins)
  name = plugins(p).name;
  % A plug-in is its gateway, the kernel sources of its folders and the
  % gateway-side sources of common/ (see plugins.txt).
  gateway = fullfile(root, name, [name '_gateway.cpp']);
  sources = {gateway};
  includes = {['-I' fullfile(root, 'common')]};
  for f = 1:numel(plugins(p).folders)
    folder = fullfile(root, plugins(p).folders{f});
    kernel = cppFilesIn(folder);
    sources = [sources, kernel(cellfun(@isempty, regexp(kernel, '_gateway\.cpp$', 'once')))]; %#ok<AGROW>
    includes{end+1} = ['-I' folder]; %#ok<AGROW>
  end
  sources = [sources, common]; %#ok<AGROW>
  clear(name);   % a loaded plug-in cannot be replaced on every platform
  fprintf('Building %s into %s\n', name, outdir);
  if inOctave
    % Octave's mex is mkoctfile --mex; called directly to keep its output
    % on lines of its own.
    args = [{'--mex', '-o', fullfile(outdir, [name '.' mexext()])}, exportOnlyMexFunction(root), ...
            includes, sources, varargin];
    [output, status] = mkoctfile(args{:});
    if ~isempty(output)
      fprintf('%s\n', output);
    end
    if status ~= 0
      error('build_conefront:mex', 'Building %s failed.', name);
    end
  else
    mex('-R2017b', '-outdir', outdir, '-output', name, matlabFlags{:}, includes{:}, sources{:}, varargin{:});
  end
end
% The help files (and whatever else toolbox/ holds) beside the plug-ins.
helpFiles = mFilesIn(fullfile(root, 'toolbox'));
for f = 1:numel(helpFiles)
  copyfile(helpFiles{f}, outdir);
end
fprintf('Done. To use them: addpath(''%s'')\n', outdir);
end

function absolute = isAbsolute(path)
% A path from the root of a file system or drive: /..., C:\..., \\server\...
absolute = ~isempty(regexp(path, '^([/\\]|[A-Za-z]:[/\\])', 'once'));
end

function files = cppFilesIn(folder)
% Full paths of the folder's .cpp files, in name order.
files = filesIn(folder, '*.cpp');
end

function files = mFilesIn(folder)
% Full paths of the folder's .m files, in name order.
files = filesIn(folder, '*.m');
end

function files = filesIn(folder, pattern)
listing = dir(fullfile(folder, pattern));
names = sort({listing.name});
files = cellfun(@(name) fullfile(folder, name), names, 'UniformOutput', false);
end

function plugins = readPluginList(root)
% The plug-ins of plugins.txt, in its order: name and kernel folders.
text = fileread(fullfile(root, 'plugins.txt'));
lines = regexp(text, '[^\r\n]+', 'match');
plugins = struct('name', {}, 'folders', {});
for l = 1:numel(lines)
  words = regexp(lines{l}, '\S+', 'match');
  if ~isempty(words) && words{1}(1) ~= '#'
    folders = words(2:end);
    folders = folders(cellfun(@isempty, regexp(folders, '\.h$', 'once')));   % headers are for C++ users
    plugins(end+1) = struct('name', words{1}, 'folders', {folders}); %#ok<AGROW>
  end
end
end

function flags = buildFlags(root, kind, family)
% The flags of one line of cmake/build_flags.txt, as one string.
text = fileread(fullfile(root, 'cmake', 'build_flags.txt'));
line = regexp(text, ['^' kind '[ \t]+' family '[ \t]+([^\r\n]*)'], 'tokens', 'once', 'lineanchors');
if isempty(line)
  error('build_conefront:flags', 'cmake/build_flags.txt has no line for %s %s.', kind, family);
end
flags = strtrim(line{1});
end

function restore = flagsForOctave(root)
% Appends the exactness and optimisation flags to the CXXFLAGS that
% mkoctfile reads from the environment (later flags win, so -O3 overrides
% mkoctfile's -O2); the returned object puts the variable back when cleared.
old = getenv('CXXFLAGS');
current = strtrim(mkoctfile('-p', 'CXXFLAGS'));
setenv('CXXFLAGS', [current ' ' buildFlags(root, 'exact', 'gnu') ' ' buildFlags(root, 'optimise', 'gnu')]);
if isempty(old)
  restore = onCleanup(@() unsetenv('CXXFLAGS'));
else
  restore = onCleanup(@() setenv('CXXFLAGS', old));
end
end

function args = exportOnlyMexFunction(root)
% Linker options that keep every symbol but mexFunction private, as the
% CMake build does (MATLAB's mex does this by itself).
if ismac()
  args = {'-Wl,-exported_symbol,_mexFunction'};
elseif isunix()
  args = {['-Wl,--version-script=' fullfile(root, 'cmake', 'mex_exports.map')]};
else
  % Octave for Windows links with MinGW-w64, which would export every
  % symbol (and may be told to): the module definition lists mexFunction
  % alone, and no symbol is exported automatically besides.
  args = {'-Wl,--exclude-all-symbols', ['-Wl,' fullfile(root, 'cmake', 'mex_exports.def')]};
end
end

function flags = flagsForMatlab(root)
% The compiler-variable assignments that MATLAB's mex takes on its command
% line: COMPFLAGS and OPTIMFLAGS for Microsoft Visual C++, CXXFLAGS and
% CXXOPTIMFLAGS for gcc and clang (mex puts the optimisation flags after the
% others, so they are appended there).
compiler = mex.getCompilerConfigurations('C++', 'Selected');
if isempty(compiler)
  error('build_conefront:compiler', 'No C++ compiler is set up for mex: run "mex -setup C++" first.');
end
maker = lower([compiler(1).Manufacturer ' ' compiler(1).Name]);
if ~isempty(strfind(maker, 'microsoft'))
  % Before Visual Studio 2022 (17.0), /fp:precise still lets the compiler
  % fuse multiply-adds where /arch:AVX2 allows them.
  if sscanf(compiler(1).Version, '%d', 1) < 17
    error('build_conefront:compiler', ['Microsoft Visual C++ %s may fuse multiply-adds even with ' ...
          '/fp:precise, which changes results: set up Visual Studio 2022 or later with mex -setup C++.'], ...
          compiler(1).Version);
  end
  flags = {['COMPFLAGS=$COMPFLAGS /std:c++17 ' buildFlags(root, 'exact', 'msvc')], ...
           ['OPTIMFLAGS=$OPTIMFLAGS ' buildFlags(root, 'optimise', 'msvc')]};
elseif ~isempty(regexp(maker, 'gnu|mingw|gcc|g\+\+|clang|apple|xcode', 'once'))
  flags = {['CXXFLAGS=$CXXFLAGS -std=c++17 ' buildFlags(root, 'exact', 'gnu')], ...
           ['CXXOPTIMFLAGS=$CXXOPTIMFLAGS ' buildFlags(root, 'optimise', 'gnu')]};
else
  error('build_conefront:compiler', ['build_conefront knows how to switch floating-point ' ...
        'contraction off for gcc, clang and Microsoft Visual C++ only, not for %s.'], compiler(1).Name);
end
end
