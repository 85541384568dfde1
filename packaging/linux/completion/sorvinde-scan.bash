# bash completion for sorvinde-scan -*- shell-script -*-

_sorvinde_scan() {
    local cur prev words cword
    _init_completion -s || return

    case $prev in
        --mode)
            COMPREPLY=($(compgen -W 'exact images music sound videos' -- "$cur"))
            return ;;
        --match)
            COMPREPLY=($(compgen -W 'title title-artist' -- "$cur"))
            return ;;
        --duration)
            COMPREPLY=($(compgen -W 'auto ignore' -- "$cur"))
            return ;;
        --duration-tolerance)
            COMPREPLY=($(compgen -W 'ignore' -- "$cur"))
            return ;;
        --link-copies)
            COMPREPLY=($(compgen -W 'hard symbolic reflink' -- "$cur"))
            return ;;
        --keep)
            COMPREPLY=($(compgen -W 'oldest newest largest resolution bitrate
                longest shortest-path first-folder' -- "$cur"))
            return ;;
        --keep-in)
            _filedir -d
            return ;;
        --cache)
            _filedir
            return ;;
        --threads | --min-size | --max-size | --similarity | --fuzzy | --tolerance | --threshold | --exclude)
            return ;;
        --save | --from)
            _filedir json
            return ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--mode --threads --json --trash-copies
            --delete-copies --link-copies --link-despite-owner --folders --show-hidden --dry-run --min-size --similarity --match --fuzzy
            --tolerance --threshold --duration --duration-tolerance --max-size --keep --keep-in
            --exclude --no-cache --cache --clear-cache --save --from --help --version' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    _filedir -d
} &&
    complete -F _sorvinde_scan sorvinde-scan
