function post_install(desc)
  % Moves the help file of each compiled function into the folder of its
  % plug-in: pkg puts .m files and plug-ins in different folders, and "help"
  % reads a help file only from the folder of the function it finds.
  for entry = dir(desc.archprefix)'
    folder = fullfile(desc.archprefix, entry.name);
    plugins = dir(fullfile(folder, ["*." mexext()]));
    if (entry.isdir && entry.name(1) != "." && !isempty(plugins))
      for plugin = plugins'
        [~, name] = fileparts(plugin.name);
        help = fullfile(desc.dir, [name ".m"]);
        if (isfile(help))
          movefile(help, folder);
        end
      end
      return;
    end
  end
  error("conefront: the plug-ins were not found under %s", desc.archprefix);
end
